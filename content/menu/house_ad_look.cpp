/*
 * Replaces the overlay's card, picture and button images with MenuArt pictures, most of them drawn
 * to the size of the widget they fill.
 */
#include "content/menu/house_ad_look.h"

#include "content/sprites/menu_art.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/house_ad_overlay.h"

namespace content {

namespace {

// Paints `image` with the picture `paint` makes at the image's own size, untinted.
template <typename Paint>
void PaintAtSize(engine::Image* image, Paint paint) {
  // The rectangle must have its final size by now, since the picture is painted once for it.
  // Fractions of a pixel are cut off.
  const engine::Vec2 size = image->GetComponent<engine::UIRect>()->size;
  image->sprite = paint(static_cast<int>(size.x), static_cast<int>(size.y));
  image->color = engine::Color::White();
}

// Expects the Image on the same object as the button.
void PaintButton(engine::Button* button, ButtonStyle style) {
  PaintAtSize(button->GetComponent<engine::Image>(),
              [style](int w, int h) { return MenuArt::Button(style, w, h); });
}

}  // namespace

void DressHouseAds(HouseAdOverlay& overlay) {
  const engine::Vec4 cardTint{0.1f, 0.14f, 0.28f, 1.0f};
  PaintAtSize(overlay.interstitialCard,
              [&](int w, int h) { return MenuArt::Panel(w, h, cardTint); });
  // The scenery takes no size, so the widget's own is ignored here.
  PaintAtSize(overlay.interstitialPicture, [](int, int) { return MenuArt::Scenery(1); });
  PaintButton(overlay.interstitialAction, ButtonStyle::Buy);
  PaintButton(overlay.interstitialClose, ButtonStyle::Dark);
  PaintButton(overlay.videoClose, ButtonStyle::Dark);
}

}  // namespace content
