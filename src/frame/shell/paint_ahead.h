#pragma once

namespace talo {

class Desktop;

// Paints, out of sight, a window with a field of each kind in each font of the forms, so that the first
// form of the run finds at hand what Qt keeps of them: the glyphs, the pictures, the style's polish.
// Without it, that form pays for them while the user waits.
void PaintAhead(Desktop& desktop);

}  // namespace talo
