#pragma once
// One person of a place: the speaker record that talks for them.
#include "state/records/DialogP.h"
#include "state/records/RecordTypes.h"

namespace world {

struct PeopleData {
  state::Ptr<state::DialogP> dialogP;
};

}  // namespace world
