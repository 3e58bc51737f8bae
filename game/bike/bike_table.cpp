#include "game/bike/bike_table.h"

#include <iterator>

namespace {

// The blue starter, the red tourer, the green racer and the white police bike. Each changes
// only the tuning that makes it ride its own way; the rest is the starter's (BikeTuning).
const BikeFacts kBikes[] = {
    {
        .name = "STREET RAT",
        .blurb = "The starter: light and forgiving.",
        .look = {{0.1f, 0.35f, 0.85f, 1}, {0.85f, 0.2f, 0.15f, 1}, {0.95f, 0.85f, 0.1f, 1}},
        .tuning = {},
    },
    {
        .price = 2000,
        .ownershipKey = &SavedState::Vehicle01,
        .name = "RED TOURER",
        .blurb = "Heavier, with more grip; slower to pick up speed.",
        .look = {{0.85f, 0.12f, 0.1f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.95f, 0.95f, 0.95f, 1}},
        // Heavier, with more grip to carry the weight through the turns.
        .tuning = {.mass = 240.0f, .stiffness = 2.9f},
    },
    {
        .price = 4000,
        .ownershipKey = &SavedState::Vehicle02,
        .name = "GREEN RACER",
        .blurb = "Light and quick, twitchy at speed.\nManual gears: GEAR + / GEAR - (Page Up / "
                 "Page Down).",
        .manualGearbox = true,
        .look = {{0.1f, 0.7f, 0.3f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.12f, 1}},
        // Light and quick, with less grip; the longer wheel base steadies it at speed.
        .tuning = {.mass = 170.0f, .wheelBase = 1.5f, .stiffness = 2.3f},
    },
    {
        .price = 6000,
        .ownershipKey = &SavedState::Vehicle03,
        .name = "INTERCEPTOR",
        .blurb = "The police bike: stiff springs, firm grip, lights (E).",
        .policeLights = true,
        .look = {{0.95f, 0.95f, 0.97f, 1}, {0.1f, 0.15f, 0.4f, 1}, {0.1f, 0.15f, 0.4f, 1}},
        // Stiff springs and a firm grip.
        .tuning = {.mass = 220.0f, .stiffness = 2.7f, .springs = 42000.0f},
    },
};
static_assert(std::size(kBikes) == BikeTable::kCount, "one row for each bike in the garage");

}  // namespace

const BikeFacts& BikeTable::Of(int bike) {
  return kBikes[Has(bike) ? bike : 0];
}
