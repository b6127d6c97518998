#pragma once

#include <string>

namespace murvo {

// What went wrong with a file, said to the user in Japanese; the system's own
// (English) text follows only as a detail.
std::string ErrorText(int err);

// The same for a path that is there but is neither a file nor a folder (a
// named pipe, a device): the system has no error number for it.
std::string NotRegularFileText();

}  // namespace murvo
