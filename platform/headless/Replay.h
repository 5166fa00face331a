// The replay script: parsed whole before anything runs, then played on a
// headless session.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/common/Printable.h"

namespace headless {

class Session;

struct Command {
    std::string name;
    std::vector<double> numbers;
    std::string text;  // shot NAME
    int line = 0;
};

// False with `error` as "LINE: what is wrong" on the first bad line. Script
// text quoted in `error` is already escaped for a terminal.
bool parseScript(const std::string& source, std::vector<Command>& out, std::string& error);
// The same check one command at a time, handing each to `each` (false from it
// stops the walk): memory stays near the script's own size.
bool forEachCommand(const std::string& source, const std::function<bool(Command&)>& each, std::string& error);
bool checkScript(const std::string& source, std::string& error);

// `text` made safe to print: control bytes, bytes that are not UTF-8, `"` and
// `\` become escapes (\x1b, \").
using platform::escapeForMessage;

// Plays the commands; false with `error` set when something other than the
// script failed (a shot that cannot be written).
bool runScript(Session& session, const std::vector<Command>& commands, const std::string& shotDir,
               std::string& error);
// Plays a script's text as it is read, for a text checkScript accepted.
bool playScript(Session& session, const std::string& source, const std::string& shotDir, std::string& error);

}  // namespace headless
