// The warning check: every check cell of "GI_WarningCheckList" asked through the cell handler;
// the sheets (the cells' parameters) of those that warn are collected.
#pragma once

#include <string>
#include <vector>

namespace klr {

class CellHandler;
class cmcGTex;

// True when no check cell warns; `warned` receives the sheet names of those that do.
bool RunWarningCheckList(CellHandler& handler, cmcGTex& texts, void* window,
                         std::vector<std::string>& warned);

// The warned sheets by the titles their pages show, in order and each once, comma-separated.
std::string WarnedPageTitles(cmcGTex& texts, const std::vector<std::string>& warned);

}  // namespace klr
