#pragma once

namespace pc {

// A base for the machine's parts that hold references to each other: a copy would go on using
// the original's parts, so there are no copies and no moves.
class TPinned {
public:
    TPinned(const TPinned&) = delete;
    TPinned& operator=(const TPinned&) = delete;

protected:
    TPinned() = default;
    ~TPinned() = default;
};

} // namespace pc
