/*
 * Copies the slider's normalised value into the image's fill every late update.
 */
#include "content/menu/slider_fill.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace content {

void SliderFill::LateUpdate() {
  if (slider && fill) fill->SetFillAmount(slider->normalizedValue());
}

}  // namespace content
