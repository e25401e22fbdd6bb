/*
 * Empties SDL's event queue and turns the events it knows into reports of keys, touches and wheel
 * movement. PollSdlEvents picks a helper by the event's type, and nothing is kept here between
 * calls. The left mouse button is reported as a touch with an id of its own, so that mouse and
 * finger reach the engine in the same form, with positions in pixels.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <optional>

#include "core/enum.h"
#include "platform/engine/input.h"

namespace tavro {
namespace {

constexpr int32_t MouseTouchId = -1;

/// By its place on the keyboard, so that W, A, S and D lie together in every layout.
std::optional<Key> KeyAt(SDL_Scancode code) {
    // Relies on Key listing A to Z, and Digit1 to Digit9, in unbroken order: D lies 3 past A in
    // both enums. SDL puts 0 after 9, so it is matched separately below.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(ToInt(Key::A) + code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(ToInt(Key::Digit1) + code - SDL_SCANCODE_1);
    switch (code) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        default: return std::nullopt;
    }
}

void ReportKey(Input& input, const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyAt(event.keysym.scancode);
    // SDL repeats the key-down event while a key is held; dropping the repeats leaves one press
    // for each release.
    if (key && !event.repeat) input.ReportKey(*key, event.state == SDL_PRESSED);
}

// SDL also makes up mouse events for a finger, which is reported as itself.
void ReportMouseButton(Input& input, const SDL_MouseButtonEvent& event, Vector2 pixelsPerPoint) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const TouchPhase phase = event.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended;
    input.ReportTouch({MouseTouchId, phase, Vector2(event.x, event.y) * pixelsPerPoint});
}

void ReportMouseMotion(Input& input, const SDL_MouseMotionEvent& event, Vector2 pixelsPerPoint) {
    // Motion is passed on whether or not the button is down, so a Moved can arrive with no Began
    // before it.
    if (event.which == SDL_TOUCH_MOUSEID) return;
    input.ReportTouch({MouseTouchId, TouchPhase::Moved, Vector2(event.x, event.y) * pixelsPerPoint});
}

void ReportFinger(Input& input, const SDL_TouchFingerEvent& event, TouchPhase phase, Vector2 sizeInPixels) {
    // SDL gives a finger's place as a fraction of the window, so 0.5 across 1080 pixels is 540.
    input.ReportTouch({static_cast<int32_t>(event.fingerId), phase, Vector2(event.x, event.y) * sizeInPixels});
}

}  // namespace

bool PollSdlEvents(Input& input, Vector2 sizeInPoints, Vector2 sizeInPixels) {
    // Mouse events come in points: with 540 points across 1080 pixels the factor is 2, and x = 100
    // becomes 200.
    const Vector2 pixelsPerPoint = sizeInPixels / sizeInPoints;
    bool goesOn = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            // The loop runs on, so events queued behind the request to quit are still reported.
            case SDL_QUIT: goesOn = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: ReportKey(input, event.key); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: ReportMouseButton(input, event.button, pixelsPerPoint); break;
            case SDL_MOUSEMOTION: ReportMouseMotion(input, event.motion, pixelsPerPoint); break;
            // Several wheel events in one poll add up, with SDL's sign turned round.
            case SDL_MOUSEWHEEL: input.Wheel -= static_cast<float>(event.wheel.y); break;
            case SDL_FINGERDOWN: ReportFinger(input, event.tfinger, TouchPhase::Began, sizeInPixels); break;
            case SDL_FINGERMOTION: ReportFinger(input, event.tfinger, TouchPhase::Moved, sizeInPixels); break;
            case SDL_FINGERUP: ReportFinger(input, event.tfinger, TouchPhase::Ended, sizeInPixels); break;
            default: break;
        }
    }
    return goesOn;
}

}  // namespace tavro
