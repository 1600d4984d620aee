#pragma once
// Levelled, tagged log with pluggable sinks. Safe to call from any thread.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogRecord {
  LogLevel level;
  std::string tag;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Write(LogLevel level, std::string_view tag, std::string_view message);
  static void Debug(std::string_view message) { Write(LogLevel::Debug, {}, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, {}, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }
  static void Debug(std::string_view tag, std::string_view message) { Write(LogLevel::Debug, tag, message); }
  static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
  static void Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
  }
  static void Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }
  // An exception caught by the engine around a call into game code.
  static void Exception(const std::exception& e, std::string_view context);
  static void UnknownException(std::string_view context);

  // Records below this level are dropped before reaching any sink.
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  static bool ParseLevel(std::string_view text, LogLevel& out);
  static const char* LevelName(LogLevel level);

  // Sinks get every record at or above the level. Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // The console sink (stderr) is installed by default; the app or tests may silence it.
  static void SetConsoleEnabled(bool enabled);

  static std::string Format(const LogRecord& r);
};

// At most `max` bytes of `text` for a log line (cut on a UTF-8 boundary), saying how long it was: outside
// text (a file's entry, a peer's frame) may be megabytes.
std::string LogExcerpt(std::string_view text, size_t max = 200);

}  // namespace eng
