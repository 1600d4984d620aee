/*
 * Filters records by level, prints them to stderr and passes them to the registered sinks. The
 * settings and the sink list sit in one LogState, reached through State() and guarded by its
 * mutex. Write decides and prints under that lock, then calls the sinks after releasing it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool console = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  // Built on first use, so code running during static initialisation can already log.
  static LogState s;
  return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
  LogState& s = State();
  std::vector<Sink> sinks;
  LogRecord rec{level, std::string(tag), std::string(message)};
  {
    std::lock_guard lock(s.mutex);
    // Off is the highest level, so setting it drops the real levels. A record sent with Off itself
    // would pass the first test (4 < 4 is false), hence the second.
    if (level < s.level || level == LogLevel::Off) return;
    if (s.console) {
      std::string line = Format(rec);
      // Printing under the lock keeps lines from different threads whole and in order.
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    sinks.reserve(s.sinks.size());
    // Copies, so that AddSink or RemoveSink cannot disturb the loop below. A sink removed in the
    // meantime still gets this record, so what it captured must live that long.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that a sink may log or add sinks itself.
  for (auto& sink : sinks) sink(rec);
}

void Log::Exception(const std::exception& e, std::string_view context) {
  Write(LogLevel::Error, "Exception", std::string(context) + ": " + e.what());
}

void Log::UnknownException(std::string_view context) {
  Write(LogLevel::Error, "Exception", std::string(context) + ": unknown exception");
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::GetLevel() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

// Matches exact lower-case names; `out` keeps its value when the text is unknown.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug},  {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (auto& [name, level] : kNames) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warning:
      return "W";
    case LogLevel::Error:
      return "E";
    case LogLevel::Off:
      return "-";
  }
  return "?";
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  // Ids count up and are not reused, so removing an old id twice cannot hit a newer sink.
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  std::erase_if(v, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

std::string Log::Format(const LogRecord& r) {
  std::string out = "[";
  out += LevelName(r.level);
  out += "] ";
  if (!r.tag.empty()) {
    out += "[";
    out += r.tag;
    out += "] ";
  }
  out += r.message;
  return out;
}

std::string LogExcerpt(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // With max 4, "abcé!" (6 bytes) has the second byte of é at index 4, so the cut moves to 3 and
  // gives "abc... (6 bytes)".
  size_t cut = max;
  // Back off continuation bytes so the cut never splits a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace eng
