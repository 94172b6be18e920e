/*
 * Holds the token palette as two parallel arrays of constant data, where one index gives both a
 * token and its hint: index 20 is "~<~" in the first and "~<~:- <-arrow icon" in the second. A new
 * row therefore goes in at the same position in both, with kPaletteSize raised to match. The
 * compiler rejects a table with too many rows, but one with too few still builds and ends in empty
 * views. The views point at string literals, so they stay valid for the whole run and nobody has
 * to free them.
 */
#include "window/palette_tokens.h"

namespace korvat {

// Rows 0 to 21 are text tokens; rows 22 to 76 are the keys of game actions.
// Some tokens appear twice (28 and 53, 35 and 52, 36 and 58) with hints that
// are the same or differ only in blanks; both rows are kept as the palette has
// always listed them.
const std::array<std::string_view, kPaletteSize> PaletteTokens = {
    "~1~",                                     // 0
    "~a~",                                     // 1
    "~b~",                                     // 2
    "~d~",                                     // 3
    "~g~",                                     // 4
    "~h~",                                     // 5
    "~j~",                                     // 6
    "~l~",                                     // 7
    "~n~",                                     // 8
    "~m~",                                     // 9
    "~o~",                                     // 10
    "~p~",                                     // 11
    "~r~",                                     // 12
    "~s~",                                     // 13
    "~u~",                                     // 14
    "~v~",                                     // 15
    "~w~",                                     // 16
    "~x~",                                     // 17
    "~y~",                                     // 18
    "~z~",                                     // 19
    "~<~",                                     // 20
    "~>~",                                     // 21
    "~k~~PED_FIREWEAPON~",                     // 22
    "~k~~PED_CYCLE_WEAPON_RIGHT~",             // 23
    "~k~~PED_CYCLE_WEAPON_LEFT~",              // 24
    "~k~~GROUP_CONTROL_FWD~",                  // 25
    "~k~~GROUP_CONTROL_BWD~",                  // 26
    "~k~~CONVERSATION_NO~",                    // 27
    "~k~~CONVERSATION_YES~",                   // 28
    "~k~~GO_FORWARD~",                         // 29
    "~k~~GO_BACK~",                            // 30
    "~k~~GO_LEFT~",                            // 31
    "~k~~GO_RIGHT~",                           // 32
    "~k~~PED_SNIPER_ZOOM_IN~",                 // 33
    "~k~~PED_SNIPER_ZOOM_OUT~",                // 34
    "~k~~VEHICLE_ENTER_EXIT~",                 // 35
    "~k~~CAMERA_CHANGE_VIEW_ALL_SITUATIONS~",  // 36
    "~k~~PED_JUMPING~",                        // 37
    "~k~~PED_SPRINT~",                         // 38
    "~k~~PED_LOCK_TARGET~",                    // 39
    "~k~~PED_DUCK~",                           // 40
    "~k~~PED_ANSWER_PHONE~",                   // 41
    "~k~~SNEAK_ABOUT~",                        // 42
    "~k~~PED_LOOKBEHIND~",                     // 43
    "~k~~VEHICLE_FIREWEAPON~",                 // 44
    "~k~~VEHICLE_FIREWEAPON_ALT~",             // 45
    "~k~~VEHICLE_ACCELERATE~",                 // 46
    "~k~~VEHICLE_BRAKE~",                      // 47
    "~k~~VEHICLE_STEERLEFT~",                  // 48
    "~k~~VEHICLE_STEERRIGHT~",                 // 49
    "~k~~VEHICLE_STEERDOWN~",                  // 50
    "~k~~VEHICLE_STEERUP~",                    // 51
    "~k~~VEHICLE_ENTER_EXIT~",                 // 52
    "~k~~CONVERSATION_YES~",                   // 53
    "~k~~VEHICLE_RADIO_STATION_UP~",           // 54
    "~k~~VEHICLE_RADIO_STATION_DOWN~",         // 55
    "~k~~VEHICLE_HORN~",                       // 56
    "~k~~TOGGLE_SUBMISSIONS~",                 // 57
    "~k~~CAMERA_CHANGE_VIEW_ALL_SITUATIONS~",  // 58
    "~k~~VEHICLE_HANDBRAKE~",                  // 59
    "~k~~VEHICLE_MOUSELOOK~",                  // 60
    "~k~~VEHICLE_LOOKLEFT~",                   // 61
    "~k~~VEHICLE_LOOKRIGHT~",                  // 62
    "~k~~VEHICLE_TURRETLEFT~",                 // 63
    "~k~~VEHICLE_TURRETRIGHT~",                // 64
    "~k~~VEHICLE_TURRETUP~",                   // 65
    "~k~~VEHICLE_TURRETDOWN~",                 // 66
    "~k~~TAKE_SCREEN_SHOT~",                   // 67
    "~k~~SWITCH_DEBUG_CAM_ON~",                // 68
    "~k~~TOGGLE_DPAD~",                        // 69
    "~k~~NETWORK_TALK~",                       // 70
    "~k~~SHOW_MOUSE_POINTER_TOGGLE~",          // 71
    "~k~~PED_1RST_PERSON_LOOK_DOWN~",          // 72
    "~k~~PED_1RST_PERSON_LOOK_UP~",            // 73
    "~k~~PED_1RST_PERSON_LOOK_RIGHT~",         // 74
    "~k~~PED_1RST_PERSON_LOOK_LEFT~",          // 75
    "~k~~PED_CENTER_CAMERA_BEHIND_PLAYER~",    // 76
};

// The hints come in three forms. Rows 0 to 21 repeat the token, then ":-" and a description; rows
// 22 to 66 give a script line that tests a key; rows 67 to 76 are just the token again. A hint
// does not identify its row, since rows 29 and 30 both read "pressed_key 1", so go from token to
// hint by index and never search back by text. Trimming would change the data: row 6 and row 35
// end in a blank, and row 58 starts with a tab and a blank, which is all that sets it apart from
// row 36.
const std::array<std::string_view, kPaletteSize> PaletteHints = {
    "~1~:- number within a text",            // 0
    "~a~:- text within a text",              // 1
    "~b~:- blue text",                       // 2
    "~d~:- V-arrow icon",                    // 3
    "~g~:- green text",                      // 4
    "~h~:- highlight",                       // 5
    "~j~:- ? (Consoles Only ?) ",            // 6
    "~l~:- black text",                      // 7
    "~n~:- newline",                         // 8
    "~m~:-  ? (Consoles Only ?)",            // 9
    "~o~:- ? (Consoles Only ?)",             // 10
    "~p~:- purple text",                     // 11
    "~r~:- red text",                        // 12
    "~s~:- Reset to standart",               // 13
    "~u~:- ^-arrow icon",                    // 14
    "~v~:- ? (Consoles Only ?)",             // 15
    "~w~:- white text",                      // 16
    "~x~:- ? (Consoles Only ?)",             // 17
    "~y~:- yellow text",                     // 18
    "~z~:- subtitle",                        // 19
    "~<~:- <-arrow icon",                    // 20
    "~>~:- >-arrow icon",                    // 21
    "00E1: player 0 pressed_key 17",         // 22
    "00E1: player 0 pressed_key 7",          // 23
    "00E1: player 0 pressed_key 5",          // 24
    "00E1: player 0 pressed_key 9",          // 25
    "00E1: player 0 pressed_key 8",          // 26
    "00E1: player 0 pressed_key 10",         // 27
    "00E1: player 0 pressed_key 11",         // 28
    "00E1: player 0 pressed_key 1",          // 29
    "00E1: player 0 pressed_key 1",          // 30
    "00E1: player 0 pressed_key 0",          // 31
    "00E1: player 0 pressed_key 0",          // 32
    "00E1: player 0 pressed_key 5",          // 33
    "00E1: player 0 pressed_key 7",          // 34
    "00E1: player 0 pressed_key 15 ",        // 35
    "00E1: player 0 pressed_key 13",         // 36
    "00E1: player 0 pressed_key 14",         // 37
    "00E1: player 0 pressed_key 16",         // 38
    "00E1: player 0 pressed_key 6",          // 39
    "00E1: player 0 pressed_key 18",         // 40
    "00E1: player 0 pressed_key 4",          // 41
    "00E1: player 0 pressed_key LALT",       // 42
    "00E1: player 0 pressed_key 19",         // 43
    "00E1: player 0 pressed_key 17",         // 44
    "00E1: player 0 pressed_key 4",          // 45
    "00E1: player 0 pressed_key 16",         // 46
    "00E1: player 0 pressed_key 14",         // 47
    "00E1: player 0 pressed_key 0",          // 48
    "00E1: player 0 pressed_key 0",          // 49
    "00E1: player 0 pressed_key 1",          // 50
    "00E1: player 0 pressed_key 1",          // 51
    "00E1: player 0 pressed_key 15",         // 52
    "00E1: player 0 pressed_key 11",         // 53
    "00E1: player 0 pressed_key 8",          // 54
    "00E1: player 0 pressed_key 9",          // 55
    "00E1: player 0 pressed_key 18",         // 56
    "00E1: player 0 pressed_key 19",         // 57
    "\t 00E1: player 0 pressed_key 13",      // 58
    "00E1: player 0 pressed_key 6",          // 59
    "00E1: player 0 pressed_key RMB",        // 60
    "00E1: player 0 pressed_key 5",          // 61
    "00E1: player 0 pressed_key 7",          // 62
    "00E1: player 0 pressed_key 2",          // 63
    "00E1: player 0 pressed_key 2",          // 64
    "00E1: player 0 pressed_key 3",          // 65
    "00E1: player 0 pressed_key 3",          // 66
    "~k~~TAKE_SCREEN_SHOT~",                 // 67
    "~k~~SWITCH_DEBUG_CAM_ON~",              // 68
    "~k~~TOGGLE_DPAD~",                      // 69
    "~k~~NETWORK_TALK~",                     // 70
    "~k~~SHOW_MOUSE_POINTER_TOGGLE~",        // 71
    "~k~~PED_1RST_PERSON_LOOK_DOWN~",        // 72
    "~k~~PED_1RST_PERSON_LOOK_UP~",          // 73
    "~k~~PED_1RST_PERSON_LOOK_RIGHT~",       // 74
    "~k~~PED_1RST_PERSON_LOOK_LEFT~",        // 75
    "~k~~PED_CENTER_CAMERA_BEHIND_PLAYER~",  // 76
};

}  // namespace korvat
