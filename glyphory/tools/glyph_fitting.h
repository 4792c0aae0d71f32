// Turns an image of any size into an 88 x 52 one-bit graphic.
#pragma once

#include "glyph_library.h"
#include "image.h"

namespace glyphory::maker {

enum class Reduction {
    threshold,  // ink below a grey level chosen by Otsu's method
    dither,     // Floyd-Steinberg error diffusion of the grey levels
};

struct FitOptions {
    Reduction reduction = Reduction::threshold;
    // The silhouette of a picture on a transparent background drawn in ink,
    // so that light figures stand out from the white field.
    bool outline = true;
};

// The picture, trimmed to what it shows, scaled to fill the field (less a
// blank pixel all round) as far as it goes without distortion on the screen,
// whose pixels are 1.2 times taller than wide, and centred; transparency is
// background.
Graphic fit_image(const Image& image, const FitOptions& options = {});

// An 88 x 52 image taken pixel for pixel: dark pixels are ink.
Graphic graphic_as_is(const Image& image);

}  // namespace glyphory::maker
