/*
 * Clamps the fill share to 0..1 as it is stored.
 */
#include "platform/ui/Image.h"

#include "platform/core/Mathf.h"

namespace platform {

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

}  // namespace platform
