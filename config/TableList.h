/*
 * One X-macro list drives everything the registry does per table: a caller passes the name of a
 * five-argument macro, and CFG_TABLES expands it once for each line, in list order. Tables.h turns
 * the lines into the count, the members and the getters; Tables.cpp turns them into the info
 * array, the compile-time checks and the load, resolve and translate steps. As these expansions
 * share one order, a line's position is also its index in Tables::Infos() and for Tables::Loaded.
 * Moving a line therefore changes the order in which files are requested, and which failure a
 * strict load meets first.
 */
#pragma once
// The data tables in load order: T(namespace, table class, row class, file name, registration
// name). The file name is the registration name in lower case with '.' replaced by '_'.
//
// Each line makes the table class (config/TableClasses.h), its member and getter in Tables, its
// load step and its entry in Tables::Infos(). A new table is its row header in config/rows
// (the field list), the row header's include below and one line in the list.
#include "config/rows/AccompanySetting.h"
#include "config/rows/ActivitySetting.h"
#include "config/rows/AfterExamDialogSetting.h"
#include "config/rows/BaoXiangSetting.h"
#include "config/rows/BuffSetting.h"
#include "config/rows/BuildingSetting.h"
#include "config/rows/CaiPuSetting.h"
#include "config/rows/DailyADTaskSetting.h"
#include "config/rows/EnemySetting.h"
#include "config/rows/FishingPosSetting.h"
#include "config/rows/GlobalSetting.h"
#include "config/rows/ItemSetting.h"
#include "config/rows/LanguageSetting.h"
#include "config/rows/LimitADSetting.h"
#include "config/rows/NPCSetting.h"
#include "config/rows/NPCStorySetting.h"
#include "config/rows/NewGuideSetting.h"
#include "config/rows/PeiXunJiGouSetting.h"
#include "config/rows/PlantSetting.h"
#include "config/rows/PosCostXingDongLiSetting.h"
#include "config/rows/PropertySetting.h"
#include "config/rows/RdmNameSetting.h"
#include "config/rows/ResultSetting.h"
#include "config/rows/SceneSetting.h"
#include "config/rows/ScreeningSetting.h"
#include "config/rows/ShopSetting.h"
#include "config/rows/SmallGameLevelSetting.h"
#include "config/rows/SonMailSetting.h"
#include "config/rows/SonTalentSetting.h"
#include "config/rows/StartStorySetting.h"
#include "config/rows/StudyEventsSetting.h"
#include "config/rows/StudySetting.h"
#include "config/rows/TalentSetting.h"
#include "config/rows/TalkToChildSetting.h"
#include "config/rows/TaoQuanSetting.h"
#include "config/rows/TaskSetting.h"
#include "config/rows/UpgradeSetting.h"
#include "config/rows/WeaponSetting.h"
#include "config/rows/WeatherSetting.h"
#include "config/rows/WuJinSetting.h"
#include "config/rows/ZhanLingSetting.h"

// The list in three parts, each part built in a file of its own (config/TableBuild1.cpp to 3)
// so that they compile side by side.
#define CFG_TABLES(T) CFG_TABLES_1(T) CFG_TABLES_2(T) CFG_TABLES_3(T)

// Entries have no separator between them, so the macro passed in brings its own: `+1` for the
// count, a trailing comma for the info array, semicolons for the load steps. The namespace is
// written without leading colons because the expansions put `::` before it. The table class name
// is also pasted into a member name (TbItem gives TbItem_) and quoted as the property name, so it
// must be a plain identifier that occurs once over all three parts.
#define CFG_TABLES_1(T)                                                                               \
  T(cfg::item, TbItem, ItemSetting, "item_tbitem", "item.TbItem")                                     \
  T(cfg, TbScreening, ScreeningSetting, "tbscreening", "TbScreening")                                 \
  T(cfg, TbRdmName, RdmNameSetting, "tbrdmname", "TbRdmName")                                         \
  T(cfg, TbProperty, PropertySetting, "tbproperty", "TbProperty")                                     \
  T(cfg, TbNPC, NPCSetting, "tbnpc", "TbNPC")                                                         \
  T(cfg, TbBaoXiang, BaoXiangSetting, "tbbaoxiang", "TbBaoXiang")                                     \
  T(cfg, TbScene, SceneSetting, "tbscene", "TbScene")                                                 \
  T(cfg, TbPosCostXingDongLi, PosCostXingDongLiSetting, "tbposcostxingdongli", "TbPosCostXingDongLi") \
  T(cfg, TbBuff, BuffSetting, "tbbuff", "TbBuff")                                                     \
  T(cfg, TbShop, ShopSetting, "tbshop", "TbShop")                                                     \
  T(cfg, TbTalent, TalentSetting, "tbtalent", "TbTalent")                                             \
  T(cfg, TbZhanLing, ZhanLingSetting, "tbzhanling", "TbZhanLing")                                     \
  T(cfg, TbUpgrade, UpgradeSetting, "tbupgrade", "TbUpgrade")                                         \
  T(cfg, TbWeather, WeatherSetting, "tbweather", "TbWeather")                                         \
  /* end */
#define CFG_TABLES_2(T)                                                                       \
  T(cfg, TbSmallGameLevel, SmallGameLevelSetting, "tbsmallgamelevel", "TbSmallGameLevel")     \
  T(cfg, TbNewGuide, NewGuideSetting, "tbnewguide", "TbNewGuide")                             \
  T(cfg, TbResult, ResultSetting, "tbresult", "TbResult")                                     \
  T(cfg, TbBuilding, BuildingSetting, "tbbuilding", "TbBuilding")                             \
  T(cfg, TbWeapon, WeaponSetting, "tbweapon", "TbWeapon")                                     \
  T(cfg, TbGlobal, GlobalSetting, "tbglobal", "TbGlobal")                                     \
  T(cfg, TbEnemy, EnemySetting, "tbenemy", "TbEnemy")                                         \
  T(cfg, TbTask, TaskSetting, "tbtask", "TbTask")                                             \
  T(cfg, TbWuJin, WuJinSetting, "tbwujin", "TbWuJin")                                         \
  T(cfg, TbLanguage, LanguageSetting, "tblanguage", "TbLanguage")                             \
  T(cfg, TbStudy, StudySetting, "tbstudy", "TbStudy")                                         \
  T(cfg, TbStudyEvents, StudyEventsSetting, "tbstudyevents", "TbStudyEvents")                 \
  T(cfg, TbActivity, ActivitySetting, "tbactivity", "TbActivity")                             \
  T(cfg, TbAfterExamDialog, AfterExamDialogSetting, "tbafterexamdialog", "TbAfterExamDialog") \
  /* end */
#define CFG_TABLES_3(T)                                                       \
  T(cfg, TbCaiPu, CaiPuSetting, "tbcaipu", "TbCaiPu")                         \
  T(cfg, TbSonMail, SonMailSetting, "tbsonmail", "TbSonMail")                 \
  T(cfg, TbPlant, PlantSetting, "tbplant", "TbPlant")                         \
  T(cfg, TbFishingPos, FishingPosSetting, "tbfishingpos", "TbFishingPos")     \
  T(cfg, TbNPCStory, NPCStorySetting, "tbnpcstory", "TbNPCStory")             \
  T(cfg, TbSonTalent, SonTalentSetting, "tbsontalent", "TbSonTalent")         \
  T(cfg, TbTalkToChild, TalkToChildSetting, "tbtalktochild", "TbTalkToChild") \
  T(cfg, TbPeiXunJiGou, PeiXunJiGouSetting, "tbpeixunjigou", "TbPeiXunJiGou") \
  T(cfg, TbAccompany, AccompanySetting, "tbaccompany", "TbAccompany")         \
  T(cfg, TbTaoQuan, TaoQuanSetting, "tbtaoquan", "TbTaoQuan")                 \
  T(cfg, TbStartStory, StartStorySetting, "tbstartstory", "TbStartStory")     \
  T(cfg, TbLimitAD, LimitADSetting, "tblimitad", "TbLimitAD")                 \
  T(cfg, TbDailyADTask, DailyADTaskSetting, "tbdailyadtask", "TbDailyADTask") \
  /* end */
