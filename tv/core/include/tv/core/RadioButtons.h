#pragma once
// TRadioButtons: " (•) text" items; Value is the selected item, and moving the focus selects.

#include "tv/core/Cluster.h"

namespace tv {

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    ~TRadioButtons() override;

    void Draw() override;
    bool Mark(int item) const override;
    void MovedTo(int item) override;
    void Press(int item) override;
    using TCluster::SetData;
    void SetData(const void* rec) override;  // also focuses the selected item
};

} // namespace tv
