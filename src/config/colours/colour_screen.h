// KleurenConfig: the colour screen of the configuration. The user picks a colour set, which is
// in use at once, then changes its five pairs in a colour picker with a live example and saves
// the result as a colour file in the language folder.
#pragma once

namespace tolbrix::config {

void KleurenConfig();
// The current text colour for the cells printed next.
void KleurZetten(int foreground, int background);

}  // namespace tolbrix::config
