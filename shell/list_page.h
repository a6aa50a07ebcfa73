// Pages of list entries (channels, call memories, ...) with nothing in them, which a printout
// may leave out.
#pragma once

namespace klr {

class cuiSheet;

// True for a page that holds value cells of a list and no value cell shows anything: no entry in
// use and no setting beside the list. A page without list cells is never an empty list page.
bool IsEmptyListPage(cuiSheet& sheet);

}  // namespace klr
