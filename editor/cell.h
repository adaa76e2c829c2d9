#pragma once
#include "editor/tools/cell_xy.h"

namespace editor {

// A cell record of the editor: column x, row y.
using Cell = CellXY;

}  // namespace editor
