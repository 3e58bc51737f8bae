/*
 * Swaps the pictures of a star row, and counts the lit ones from the sprites themselves rather
 * than from a stored number.
 */
#include "game/ride/star_row.h"

#include "engine/ui/image.h"

void StarRow::Show(int earned) const {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->sprite = i < earned ? lit : unlit;
}

int StarRow::shown() const {
  int earned = 0;
  for (const engine::Image* star : stars)
    if (star && lit && star->sprite == lit) ++earned;
  return earned;
}
