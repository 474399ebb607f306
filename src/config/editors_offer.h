// Hands the list and chart editors, the colours, the keyboard batch and the screen size to the menus of the
// configuration, which offer an item only once its editor is there.
#pragma once

namespace tolbrix::config {

void offerEditors();

}  // namespace tolbrix::config
