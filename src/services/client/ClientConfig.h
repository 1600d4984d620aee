#pragma once
// The merged client configuration: start-up file, native reply and the game service's remote
// switches. The fields and their defaults are fixed here; the three sources fill them as the platform
// services arrive.
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct ClientConfig {
  std::string Version;
  int VersionCode = 0;
  bool TVMode = false;
  bool Log = false;
  bool ShowFPS = false;
  bool SupportIAP = false;
  bool SupportFeedback = true;
  bool SupportUserCenter = true;
  bool SupportCDKey = false;
  bool SupportQRCode = false;
  bool SupportShare = true;
  bool SupportLeaderboard = false;
  bool SupportSNS = true;
  bool SupportMoreGame = true;
  std::string CheckUpdateURL, FeedbackURL, ShareURL;  // empty until the game service sets them
  std::string TypeName = "test";
  bool CanAutoLogin = false;
  bool SupportPay = false;
  bool SupportQuit = false;
  bool SupportReview = false;
  bool UseTavi = false;
  std::string TaviAppID;
  bool IsLumacast = false;
  nlohmann::json AdHideTime;  // null or an array
  nlohmann::json NativeConfig = nlohmann::json::object();
  nlohmann::json ServerConfig = nlohmann::json::object();
  bool IsOpenGMTool = false;
  int levelWinNumShowInter = 3;
};

}  // namespace game
