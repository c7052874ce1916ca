#pragma once
// Forward declaration of the JSON node type the tables are built from (simdjson DOM).
namespace simdjson::dom {
class element;
}

namespace cfg {
using JsonNode = simdjson::dom::element;
}  // namespace cfg
