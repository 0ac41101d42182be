#pragma once
// Points and rectangles in screen cells. A rectangle's B corner is exclusive.

#include <algorithm>

namespace tv {

struct TPoint {
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(const TPoint& o) const { return {X + o.X, Y + o.Y}; }
    TPoint operator-(const TPoint& o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
    TPoint A, B;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
    TRect(TPoint a, TPoint b) : A(a), B(b) {}

    friend bool operator==(const TRect&, const TRect&) = default;

    void Move(int dx, int dy) { A.X += dx; A.Y += dy; B.X += dx; B.Y += dy; }
    void Grow(int dx, int dy) { A.X -= dx; A.Y -= dy; B.X += dx; B.Y += dy; }
    void Intersect(const TRect& r) {
        A.X = std::max(A.X, r.A.X); A.Y = std::max(A.Y, r.A.Y);
        B.X = std::min(B.X, r.B.X); B.Y = std::min(B.Y, r.B.Y);
    }
    void Union(const TRect& r) {
        A.X = std::min(A.X, r.A.X); A.Y = std::min(A.Y, r.A.Y);
        B.X = std::max(B.X, r.B.X); B.Y = std::max(B.Y, r.B.Y);
    }
    bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
    bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
    int Width() const { return B.X - A.X; }
    int Height() const { return B.Y - A.Y; }
};

} // namespace tv
