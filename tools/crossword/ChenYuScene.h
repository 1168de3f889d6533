#pragma once

// The idiom-crossword tool's scene: the 10 x 10 board (cells "Box1_1 (1)" to "Box1_1 (100)", each
// with "Text", "InputField" and "bg"; column 0 at the right edge, so that a row's descending cell
// numbers read left to right), the idiom list "Scroll View" with "Viewport/Content", the import
// field "_InputField" and the Export, Import and Clear buttons; the list entry is the template
// "Prefabs/ChenYu/Item".
namespace crossword {

constexpr const char* kSceneName = "ChenYu";

// Registers the scene under kSceneName (once; again after a runtime reset).
void RegisterScene();

} // namespace crossword
