#include "Vantoro1.h"

#include <chrono>

namespace e2e {

TVantoro1::TVantoro1(std::vector<std::string> args, std::string workDir, int cols, int rows) {
    std::vector<std::string> argv = {VANTORO1_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    Term = std::make_unique<TmuxSession>(argv, workDir, cols, rows);
}

std::string TVantoro1::Field(int col, int row) {
    std::string s = At(col, row, 8);
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool TVantoro1::WaitForField(int col, int row, const std::string& value, int ms) {
    return Term->WaitFor([&] { return Field(col, row) == value; }, std::chrono::milliseconds(ms));
}

bool TVantoro1::WaitForExit(int ms) {
    return Term->WaitFor([&] { return Term->Dead(); }, std::chrono::milliseconds(ms));
}

} // namespace e2e
