#pragma once
// Confinement of asset paths, data-supplied ones included: only relative slash paths inside the
// asset root. Rejected: empty, absolute ("/x", "C:x"), backslashes, "..", NUL and other control
// characters, ':' anywhere. "." segments and repeated slashes are folded away.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> NormalizeAssetPath(std::string_view path);

}  // namespace engine
