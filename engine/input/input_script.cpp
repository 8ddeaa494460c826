/*
 * Turns text with one JSON object per line into a queue of input frames, and hands those frames
 * out one at a time. load() reads a file and passes its text to parse(), which builds each line's
 * frame with parseFrame() and the field helpers before queuing it. The helpers throw on bad input;
 * parse() catches that and returns an error with the line number, dropping the whole script. The
 * queue's frame count ties both halves together: next() lowers it, and parse() uses it to place
 * numbered frames.
 */
#include "engine/input/input_script.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {

// Takes exactly one frame off the front run and lowers the total with it, so the total stays the
// sum of all run counts. After wait(3), three calls each return an empty frame and the third
// removes the run.
InputFrame InputScript::next() {
    if (frames_.empty()) return {};
    // Assigned, not move-constructed: with optimisation GCC takes the move construction of the
    // optional controller list for a read of uninitialised memory (-Wmaybe-uninitialized).
    --total_;
    Run& run = frames_.front();
    InputFrame f;
    f = std::move(run.frame);
    if (run.count > 1) {
        --run.count;
        // Only the first frame of a run may carry input. A moved-from optional still holds a
        // value, so without this reset a stick or d-pad setting would be repeated.
        run.frame = InputFrame{};
        return f;
    }
    frames_.pop_front();
    return f;
}

namespace {

using Json = nlohmann::json;

// Carries only the message; parse() puts the source name and line number in front. It is not a
// std::exception, so it needs its own catch.
struct LineError {
    std::string message;
};

void addKeys(InputFrame& f, const Json& list, const char* field, InputEvent::Kind kind) {
    if (!list.is_array()) throw LineError{std::string("\"") + field + "\" must be a list of key names"};
    for (const Json& k : list) {
        // The type is tested before get<std::string>(), so a number in the list is reported as an
        // unknown key of this field and not as a JSON type error.
        std::optional<Key> key = k.is_string() ? parseKeyName(k.get<std::string>()) : std::nullopt;
        if (!key) throw LineError{std::string("unknown key ") + k.dump() + " in \"" + field + "\""};
        f.events.push_back({kind, static_cast<int>(*key)});
    }
}

void addNumbers(InputFrame& f, const Json& list, const char* field, InputEvent::Kind kind, int limit) {
    if (!list.is_array()) throw LineError{std::string("\"") + field + "\" must be a list of numbers"};
    for (const Json& n : list) {
        // `limit` is exclusive: 20 allows 0..19. The range is checked as long long before
        // narrowing, since 4294967296 cast to int could pass as 0. A value written as 3.0 is not
        // an integer here and is refused.
        if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() >= limit)
            throw LineError{std::string("\"") + field + "\" holds " + n.dump() + ", not 0.." +
                            std::to_string(limit - 1)};
        f.events.push_back({kind, static_cast<int>(n.get<long long>())});
    }
}

float stickValue(const Json& v, const char* field) {
    // Out of range values are errors here, whereas Input::setStick() clamps them, so a typing
    // mistake in a script is reported.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < -1.0 || v.get<double>() > 1.0)
        throw LineError{std::string("\"") + field + "\" must be a number from -1 to 1"};
    return v.get<float>();
}

// Mouse coordinates: finite pixels, within a generous bound of any screen.
bool mouseCoordinate(const Json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= 1e6;
}

int dpadValue(const Json& v, const char* field) {
    if (!v.is_number_integer() || v.get<long long>() < -1 || v.get<long long>() > 1)
        throw LineError{std::string("\"") + field + "\" must be -1, 0 or 1"};
    return static_cast<int>(v.get<long long>());
}

// Every field is optional and is looked up only after contains(), because operator[] on a const
// JSON object must not be given a missing key. The order of events follows this code, not the
// order of the fields in the line.
InputFrame parseFrame(const Json& j) {
    if (!j.is_object()) throw LineError{"a frame must be a JSON object"};
    InputFrame f;
    // Presses before releases, so a key both pressed and released in one line is a tap.
    if (j.contains("press")) addKeys(f, j["press"], "press", InputEvent::Kind::KeyPress);
    // The limits 20 and 5 match Input::kButtonCount and Input::kMouseButtonCount. If they were
    // larger, Input would silently ignore the extra numbers.
    if (j.contains("buttonPress"))
        addNumbers(f, j["buttonPress"], "buttonPress", InputEvent::Kind::ButtonPress, 20);
    if (j.contains("mousePress")) addNumbers(f, j["mousePress"], "mousePress", InputEvent::Kind::MousePress, 5);
    if (j.contains("release")) addKeys(f, j["release"], "release", InputEvent::Kind::KeyRelease);
    if (j.contains("buttonRelease"))
        addNumbers(f, j["buttonRelease"], "buttonRelease", InputEvent::Kind::ButtonRelease, 20);
    if (j.contains("mouseRelease"))
        addNumbers(f, j["mouseRelease"], "mouseRelease", InputEvent::Kind::MouseRelease, 5);
    if (j.contains("stick")) f.stick = stickValue(j["stick"], "stick");
    if (j.contains("dpad")) f.dpad = dpadValue(j["dpad"], "dpad");
    if (j.contains("stickY")) f.stickY = stickValue(j["stickY"], "stickY");
    if (j.contains("dpadY")) f.dpadY = dpadValue(j["dpadY"], "dpadY");
    if (j.contains("controllers")) {
        const Json& c = j["controllers"];
        if (!c.is_array()) throw LineError{"\"controllers\" must be a list of names"};
        // An empty list is kept as a set value, meaning no controllers; leaving the field out
        // keeps the earlier list.
        std::vector<std::string> names;
        for (const Json& n : c) {
            if (!n.is_string()) throw LineError{"\"controllers\" must be a list of names"};
            names.push_back(n.get<std::string>());
        }
        f.controllers = std::move(names);
    }
    if (j.contains("mouse")) {
        const Json& m = j["mouse"];
        // The size is checked before m[0] and m[1] are read, as indexing a const array past its
        // end is undefined.
        if (!m.is_array() || m.size() != 2 || !mouseCoordinate(m[0]) || !mouseCoordinate(m[1]))
            throw LineError{"\"mouse\" must be [x, y] in pixels (at most 1000000 each way)"};
        f.mousePosition = Vec2{m[0].get<float>(), m[1].get<float>()};
    }
    // A field added above must be listed here too, or its lines are refused. "frame" is listed
    // although parse() is what reads it.
    static const char* known[] = {"frame", "press", "release", "buttonPress", "buttonRelease", "mousePress",
                                  "mouseRelease", "stick", "dpad", "stickY", "dpadY", "controllers", "mouse"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw LineError{"unknown field \"" + printable(it.key()) + "\""};
    }
    return f;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& where,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // getline gives no extra line after a final newline, so ending the text with one adds no
    // frame.
    while (std::getline(in, line)) {
        ++lineNo;
        // Text with CRLF line ends leaves a carriage return here; removing it lets an otherwise
        // empty line count as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            script.push({});  // a blank line is a frame in which nothing happens
            continue;
        }
        // Comment lines take up a line number but no frame: a comment, a blank line and an object
        // make the object frame 2.
        if (line[first] == '#') continue;
        if (line.find('\0') != std::string::npos) {
            error = where + ":" + std::to_string(lineNo) + ": holds a NUL byte";
            return std::nullopt;
        }
        try {
            Json j;
            std::string problem;
            if (!parseJsonText(line, j, problem)) throw LineError{"not a JSON object: " + problem};
            InputFrame f = parseFrame(j);
            if (j.contains("frame")) {
                const Json& n = j["frame"];
                // Anything but an integer becomes 0, which is below every possible nextFrame, so
                // the check below refuses it as well.
                long long frame = n.is_number_integer() ? n.get<long long>() : 0;
                // Frames are numbered from 1, and nothing has been taken from this script yet, so
                // its size is the number of the last queued frame.
                long long nextFrame = static_cast<long long>(script.size()) + 1;
                if (frame < nextFrame || frame > kMaxFrame)
                    throw LineError{"\"frame\" must be a frame number after the previous line's (" +
                                    std::to_string(nextFrame) + " or later, at most " +
                                    std::to_string(kMaxFrame) + ")"};
                // Fills the gap with empty frames: after 2 frames, "frame": 5 gives nextFrame 3
                // and waits 2, so this line becomes frame 5. The very next number waits 0, which
                // adds nothing.
                script.wait(frame - nextFrame);
            }
            script.push(std::move(f));
        } catch (const Json::exception& e) {
            error = where + ":" + std::to_string(lineNo) + ": not a JSON object: " + e.what();
            return std::nullopt;
        } catch (const LineError& e) {
            error = where + ":" + std::to_string(lineNo) + ": " + e.message;
            return std::nullopt;
        }
    }
    return script;
}

// A read failure is reported with the path alone, while a parse failure has the path and line
// number, because the path is passed on as `where`.
std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    auto read = files::readAllText(path, kMaxFileBytes);
    if (!read.ok()) {
        error = "cannot read input script \"" + printable(path) + "\": " + read.error.message;
        return std::nullopt;
    }
    return parse(read.text, path, error);
}

}  // namespace eng
