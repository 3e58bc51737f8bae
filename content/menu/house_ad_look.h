// DressHouseAds: gives the advertising overlay's widgets the game's own look (rounded panels
// and buttons painted as the menus' are), so a house ad reads as a designed card of this game.
#pragma once

class HouseAdOverlay;

namespace content {

void DressHouseAds(HouseAdOverlay& overlay);

}  // namespace content
