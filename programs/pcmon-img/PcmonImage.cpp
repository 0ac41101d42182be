// pcmon-image: writes pcmon scripts into pcmon.img, a boot floppy that runs them on a bare PC's
// BIOS. Statuses: 0 written, 1 a file could not be read or written, 2 bad arguments or a case
// with a line the PC would stop at.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ImageWriter.h"
#include "ScriptCheck.h"
#include "vtr/Version.h"

// The boot sector and the interpreter are linked into the program as byte arrays, so it needs no
// files besides the cases.
extern const unsigned char BootSectorImage[];
extern const unsigned long BootSectorImageSize;
extern const unsigned char InterpreterImage[];
extern const unsigned long InterpreterImageSize;

namespace {

constexpr const char* Usage = "usage: pcmon-image -o IMAGE [--keep] [--no-check] CASE...\n";

// By stdio: a read error (a directory) is a false, not an exception from a stream buffer.
bool ReadFile(const std::string& Path, std::string& Text) {
    std::FILE* f = std::fopen(Path.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) Text.append(chunk, n);
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before fclose ends the stream.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// The directory part is dropped, so "tests/rtc.txt" becomes the case "rtc.txt". A path without a
// slash is used whole.
std::string BaseName(const std::string& Path) {
    const size_t slash = Path.find_last_of('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    std::string output;
    bool keep = false;
    bool check = true; // off only to try the interpreter's own refusals
    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::cout << Usage
                      << "Writes the scripts into IMAGE, a 1.44 MB boot floppy that runs them in turn on a bare PC\n"
                         "and prints their output on COM1 (115200 8N1) and the screen. --keep leaves the clocks as\n"
                         "the scripts set them; without it the real date and time are given back after each.\n"
                         "Every line is checked first, as the PC will read it; --no-check writes the scripts as\n"
                         "they are.\n";
            return 0;
        }
        if (a == "--version") {
            std::cout << "pcmon-image (vantoro1) " VTR_VERSION "\n";
            return 0;
        }
        if (a == "-o") {
            // Steps onto the operand, which is taken whatever it looks like, even with a leading
            // '-'. A second -o replaces the first.
            if (++i == argc) {
                std::cerr << "pcmon-image: -o needs a file\n" << Usage;
                return 2;
            }
            output = argv[i];
        } else if (a == "--keep") {
            keep = true;
        } else if (a == "--no-check") {
            check = false;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" does not come here: it is taken as the path of a case.
            std::cerr << "pcmon-image: unknown option " << a << "\n" << Usage;
            return 2;
        } else {
            cases.push_back(a);
        }
    }
    if (output.empty() || cases.empty()) {
        std::cerr << "pcmon-image: " << (output.empty() ? "no -o IMAGE" : "no CASE") << "\n" << Usage;
        return 2;
    }
    std::vector<pcimg::TScript> scripts;
    // All cases are read before any is checked, and the first unreadable one ends the run with
    // status 1.
    for (const std::string& path : cases) {
        pcimg::TScript s{BaseName(path), {}};
        if (!ReadFile(path, s.Text)) {
            std::cerr << "pcmon-image: cannot read " << path << "\n";
            return 1;
        }
        scripts.push_back(std::move(s));
    }
    // Every case is told about, and then nothing is written.
    bool refused = false;
    // scripts and cases run in parallel, so cases[i] is the path scripts[i] came from. With
    // --no-check the loop does not run at all.
    for (size_t i = 0; check && i < scripts.size(); ++i) {
        const pcimg::TRefusal r = pcimg::CheckScript(scripts[i].Text);
        // Lines count from 1, which leaves 0 free to mean that nothing was refused.
        if (r.Line == 0) continue;
        std::cerr << "pcmon-image: " << cases[i] << ": line " << r.Line << ": " << r.Reason << "\n";
        refused = true;
    }
    if (refused) return 2;
    std::string error;
    const std::vector<uint8_t> image =
        pcimg::BuildImage(std::vector<uint8_t>(BootSectorImage, BootSectorImage + BootSectorImageSize),
                          std::vector<uint8_t>(InterpreterImage, InterpreterImage + InterpreterImageSize), scripts,
                          keep, error);
    // An image that was built has 2880 * 512 = 1474560 bytes, so empty can only mean a refusal.
    if (image.empty()) {
        std::cerr << "pcmon-image: " << error << "\n";
        return 2;
    }
    // Opening truncates a file that is already there, which is why each check that can refuse
    // comes before it.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    // Closing flushes what is still buffered, and a failure there sets the stream's state, so the
    // test has to follow it.
    out.close();
    if (!out) {
        std::cerr << "pcmon-image: cannot write " << output << "\n";
        std::error_code ignored;
        // The overload with an error code gives false instead of throwing when the path cannot be
        // examined, and nothing is removed then.
        if (std::filesystem::is_regular_file(output, ignored)) std::remove(output.c_str()); // never a device
        return 1;
    }
    return 0;
}
