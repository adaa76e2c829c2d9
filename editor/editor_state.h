#pragma once

namespace editor {

// The editor's modes. Only tile placement has behaviour; nothing switches to objects.
enum class EditorState { PLACE_TILE = 0, PLACE_OBJECT = 1 };

}  // namespace editor
