#pragma once

// Controller state records with chosen bytes, the rest zero.

#include <initializer_list>
#include <utility>

#include "model/ImageEncoding.h"
#include "monitor/StateRecords.h"

namespace vkm::test {

inline ControllerState StateWith(std::initializer_list<std::pair<int, uint8_t>> bytes) {
  ControllerState state{};
  for (const auto& [offset, value] : bytes) state[static_cast<std::size_t>(offset)] = value;
  return state;
}

}  // namespace vkm::test
