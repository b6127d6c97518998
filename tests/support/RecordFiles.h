#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/PageState.h"
#include "storage/RecordData.h"

namespace murvo::testing {

// The record data file as the program finds it at its next start: the file
// with its journal folded in. Worked on copies; the files stay as they are.
// Empty when the file cannot be read.
inline std::string FoldedRecordFile(const std::string& recordPath) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "murvo-folded.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return {};
    const std::string copy = folder + "/murvo.adf";
    std::error_code ec;
    fs::copy_file(recordPath, copy, ec);
    fs::copy_file(JournalPath(recordPath), JournalPath(copy), ec);
    PageSet pages;
    std::string bytes;
    if (LoadRecordData(copy, pages) && SaveRecordData(copy, pages)) {
        std::ifstream in(copy, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove_all(folder, ec);
    return bytes;
}

}  // namespace murvo::testing
