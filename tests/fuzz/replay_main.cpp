// Runs a fuzz target over its corpus with the ordinary compiler, so every
// input the fuzzer ever kept (and every finding) is checked again by the
// normal test suite.
//
//   <target>_replay PATH...
//
// Each PATH is a file or a folder, walked recursively; files run in name
// order, findings (finding-*) last. A missing path, or no input at all, is a failure: a replay that ran
// nothing must never pass. An invariant that breaks aborts the process, as it
// would stop the fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (code || !fs::exists(status)) {
        std::fprintf(stderr, "replay: %s does not exist\n", path.c_str());
        return false;
    }
    if (fs::is_regular_file(status)) {
        files.push_back(path);
        return true;
    }
    if (!fs::is_directory(status)) {
        std::fprintf(stderr, "replay: %s is neither a file nor a folder\n", path.c_str());
        return false;
    }
    for (fs::recursive_directory_iterator it(path, code), end; !code && it != end; it.increment(code))
        if (it->is_regular_file(code)) files.push_back(it->path());
    if (code) {
        std::fprintf(stderr, "replay: cannot walk %s: %s\n", path.c_str(), code.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i)
        if (!collect(argv[i], files)) return 1;
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs found\n");
        return 1;
    }
    // Name order, findings last: a finding not yet mended stops the replay,
    // and everything else has been checked by then.
    std::sort(files.begin(), files.end());
    std::stable_partition(files.begin(), files.end(),
                          [](const fs::path& file) { return !file.filename().string().starts_with("finding-"); });

    std::size_t bytes = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
            return 1;
        }
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A buffer of exactly the input's size, so that a sanitizer sees any
        // read past its end, as under the fuzzer.
        const std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[content.size() == 0 ? 1 : content.size()]);
        std::copy(content.begin(), content.end(), input.get());
        std::fprintf(stderr, "Running: %s\n", file.c_str());
        LLVMFuzzerTestOneInput(input.get(), content.size());
        bytes += content.size();
    }
    std::printf("replay: ran %zu inputs (%zu bytes)\n", files.size(), bytes);
    return 0;
}
