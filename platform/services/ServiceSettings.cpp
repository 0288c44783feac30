/*
 * Checks and sets the service settings by name and holds the one set the program uses. Load starts
 * from the defaults and passes each JSON member through Set, which looks it up in kMembers, so a
 * file and a single named setting obey the same rules. Current and Install share one stored
 * object.
 */
#include "platform/services/ServiceSettings.h"

#include <array>
#include <utility>

#include "platform/core/TextPrefix.h"
#include "platform/services/SystemBrowser.h"
#include "platform/store/Json.h"

namespace platform {

namespace {

struct Member {
  std::string_view name;
  std::string ServiceSettings::*field;
  bool isAddress;
};

// A setting not listed here cannot be set by name. The last flag asks for the web address check,
// which the two keys skip.
constexpr std::array kMembers{
    Member{"ipEchoUrl", &ServiceSettings::ipEchoUrl, true},
    Member{"geolocationUrl", &ServiceSettings::geolocationUrl, true},
    Member{"privacyPolicyUrl", &ServiceSettings::privacyPolicyUrl, true},
    Member{"remoteConfigUrl", &ServiceSettings::remoteConfigUrl, true},
    Member{"analyticsUrl", &ServiceSettings::analyticsUrl, true},
    Member{"reviewUrl", &ServiceSettings::reviewUrl, true},
    Member{"androidAppKey", &ServiceSettings::androidAppKey, false},
    Member{"iOSAppKey", &ServiceSettings::iOSAppKey, false},
};

ServiceSettings& Installed() {
  static ServiceSettings installed;
  return installed;
}

}  // namespace

// Install assigns over the same object, so a reference kept from here shows the new values
// afterwards.
const ServiceSettings& ServiceSettings::Current() { return Installed(); }

void ServiceSettings::Install(ServiceSettings settings) { Installed() = std::move(settings); }

bool ServiceSettings::Set(std::string_view name, std::string value, std::string* error) {
  for (const Member& member : kMembers) {
    if (member.name != name) continue;
    // Empty passes, so an address can be cleared again.
    if (member.isAddress && !value.empty() && !SystemBrowser::IsWebAddress(value)) {
      if (error) *error = std::string(name) + ": \"" + TextPrefix(value) + "\" is not an http or https address";
      return false;
    }
    this->*member.field = std::move(value);
    return true;
  }
  if (error) *error = "unknown service setting \"" + TextPrefix(name) + "\"";
  return false;
}

std::optional<ServiceSettings> ServiceSettings::Load(const std::filesystem::path& file, std::string* error) {
  ServiceSettings settings;
  std::error_code ignored;
  // A file whose status cannot be read counts as missing too.
  if (!std::filesystem::exists(file, ignored)) return settings;
  auto record = LoadJsonFile(file, error);
  if (!record) return std::nullopt;
  if (!record->is_object()) {
    if (error) *error = file.string() + ": expected an object of service settings";
    return std::nullopt;
  }
  for (const auto& [name, value] : record->items()) {
    if (!value.is_string()) {
      if (error) *error = file.string() + ": " + TextPrefix(name) + " must be a string";
      return std::nullopt;
    }
    std::string why;
    // settings is local, so a bad member discards the ones read before it.
    if (!settings.Set(name, value.get<std::string>(), &why)) {
      if (error) *error = file.string() + ": " + why;
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace platform
