#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the game's services live and the keys they need. Every address is
// empty by default, and a service with no address fails at once as offline,
// so a default run never opens a connection. A player or a test sets them in
// services.json in the data folder, or one by one on the command line
// (`--service name=value`); each address must be an http or https address.
struct ServiceSettings {
  static constexpr const char* kFileName = "services.json";

  std::string ipEchoUrl;         // answers the caller's public IP as plain text
  std::string geolocationUrl;    // base of "<base>/<ip>/json/", answering {"in_eu": "true"|"false"}
  std::string privacyPolicyUrl;  // opened in the system browser from the terms page
  std::string remoteConfigUrl;   // serves the remote configuration as JSON
  std::string analyticsUrl;      // receives batches of analytics lines by POST
  std::string reviewUrl;         // the store page a rating request opens
  // The ads service's application keys: placeholders until a build sets its own.
  std::string androidAppKey = "lanehold-android-app-key";
  std::string iOSAppKey = "lanehold-ios-app-key";

  // Sets one member by its name above. On failure returns false and says why.
  bool Set(std::string_view name, std::string value, std::string* error);

  // A missing file gives the defaults; a malformed one, an unknown member or a
  // bad address gives nullopt with the file and member named in error.
  static std::optional<ServiceSettings> Load(const std::filesystem::path& file, std::string* error);

  // The settings the running game uses; the app installs them at start.
  static const ServiceSettings& Current();
  static void Install(ServiceSettings settings);
};

}  // namespace platform
