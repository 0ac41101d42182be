#pragma once

namespace tv {

// The root of the framework's object types; the destructor is the virtual Done.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

} // namespace tv
