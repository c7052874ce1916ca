#pragma once
// A frameless property row (cost and gain lists): [property record, optional value text].
#include "state/views/SinglePropertyView.h"

namespace state {

class NoKuangPropertyView : public SinglePropertyView {};

}  // namespace state
