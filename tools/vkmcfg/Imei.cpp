/*
 * Accepts a text as an IMEI when it is nonempty, all digits and unchanged by HistoryFolderOf; a
 * reported IMEI goes through HistoryFolderOf first.
 */
#include "Imei.h"

#include "files/ConfigurationHistory.h"

namespace vkm {

bool IsImei(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && HistoryFolderOf(text) == text;
}

std::optional<std::string> ImeiDigits(const std::string& reported) {
  std::string digits = HistoryFolderOf(reported);
  if (!IsImei(digits)) return std::nullopt;
  return digits;
}

}  // namespace vkm
