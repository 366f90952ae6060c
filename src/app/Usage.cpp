/*
 * Holds the command-line help as one block of text and returns it as a new string on each call.
 * Nothing here parses or checks options, so a changed option or default needs its wording here
 * edited by hand.
 */
#include "app/Usage.hpp"

namespace app {

std::string UsageText() {
  // In a raw string literal every space, quote and line break is printed as typed, so '"text"'
  // needs no escapes, but indenting these lines to match the code would shift the output. The text
  // starts right after the opening parenthesis to avoid a blank first line. A closing parenthesis
  // directly followed by a double quote would end the literal early.
  return R"(usage: throwline [options]              (a window; the mouse is the finger, Esc is the back key)
       throwline --headless [options]   (no window, fixed 1/60 s frames, deterministic)

options (each takes its value as "--opt VALUE" or "--opt=VALUE"):
  --headless                run without a window
  --assets DIR              the game's data folder (default: the one this build was made from)
  --data-dir DIR            where saves go (default: the user's data folder)
  --seed N                  seed of the random source (default 1)
  --frames N                run N frames, then exit
  --seconds S               run S seconds, then exit (not with --frames)
  --script FILE             play the commands of FILE ("at SECONDS COMMAND" lines,
                            after "option NAME VALUE" lines that the command line overrides)
  --record FILE             write the session (its seed, options and every input) as a script
                            that --script replays; the window then steps fixed 1/60 s frames
  --autoplay N              a bot plays until N levels have ended
  --trace FILE              write the trace to FILE, or to standard output with "-"
  --set Component.field=JSON
                            override a designer field (repeatable); strings need quotes: '"text"'
  --remote KEY=VALUE        a remote-configuration value (repeatable)
  --ads ready|none|decline  how the ad stand-in answers at once (default: in the window each ad
                            plays on a panel the player may close; headless, ready)
  --screenshot FILE         window only, with --frames N: write frame N as a PNG and exit
  --size WxH                the screen in pixels, 1 to 8192 each (default 540x960)
  -h, --help                print this text and exit
)";
}

}  // namespace app
