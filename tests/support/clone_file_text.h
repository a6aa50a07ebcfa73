// Clone data files built in memory for tests.
#pragma once

#include <string>
#include <vector>

#include "image/eeprom.h"

namespace klr::test {

// An 8192-byte image that passes the signature check, with a pattern in every other byte.
void MakeSignedImage(cmcEeprom& image);

// The lines of a clone data file for the image: header, comment, map revision, then 16-byte
// data lines (upper case). No line ends; join with JoinLines.
std::vector<std::string> CloneFileLines(const cmcEeprom& image, const std::string& header = "24570000",
                                        const std::string& mapRevLine = "#MapRev=5");
std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n");

}  // namespace klr::test
