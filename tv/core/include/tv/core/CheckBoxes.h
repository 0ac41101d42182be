#pragma once
// TCheckBoxes: " [X] text" items; bit i of Value marks item i and Press toggles it.

#include "tv/core/Cluster.h"

namespace tv {

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    ~TCheckBoxes() override;

    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;
};

} // namespace tv
