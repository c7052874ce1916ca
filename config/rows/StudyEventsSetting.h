#pragma once
// Row of TbStudyEvents: one event of a study day.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_StudyEventsSetting(F)    \
  F(Int, Id, "id")                          \
  F(Int, LessonEvent, "lessonEvent")        \
  F(Text, Name, "name")                     \
  F(Text, Content, "content")               \
  F(String, Choose, "choose")               \
  F(String, FinishContent, "finishContent") \
  F(String, ProAdd, "proAdd")               \
  F(String, NeedPro, "needPro")             \
  F(Int, Lesson, "lesson")                  \
  /* end */

CFG_ROW(StudyEventsSetting, "StudyEventsSetting")

}  // namespace cfg
