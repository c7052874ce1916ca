/*
 * Turns the null that Find gives for an absent key into an exception whose message quotes the key.
 */
#include "config/TextDictionary.h"

#include <stdexcept>
#include <string>

namespace cfg {

std::string_view TextDictionary::at(std::string_view key) const {
  if (const std::string_view* value = Find(key)) return *value;
  throw std::out_of_range("no text for \"" + std::string(key) + "\"");
}

}  // namespace cfg
