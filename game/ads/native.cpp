/*
 * Goes through Services::ads(), so a recording fake takes the request when nothing is installed.
 */
#include "game/ads/native.h"

#include "game/ads/services.h"

void native::OnEnable() {
  Services::ads().HideNativeAd(kPlacement);
}
