#pragma once
// Named constants of the game, file paths of the save file and the version manifest, the unique-id
// generator and the version-number reader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace core {

// A colour of four 8-bit channels.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

class ConstantVal {
 public:
  ConstantVal() = delete;

  // Asset folders and names (relative paths for loading by path).
  static constexpr std::string_view PanelPath = "UIPanel";
  static constexpr std::string_view archiveFileName = "GameInfo.sav";
  static constexpr std::string_view baseUIPath = "BaseUI/";
  static constexpr std::string_view commonDialogBG = "bg_xuexi_bg_1";
  // The dialog text frames (under BaseUI/): a speaker's line, and narration or the player's own.
  static constexpr std::string_view dialogSpeakerFrameName = "bg_duihuak";
  static constexpr std::string_view dialogNarrationFrameName = "bg_duihuak1";
  static constexpr std::string_view xuanZhongStudyBtnName = "btn_xuexi_btn1";
  static constexpr std::string_view weiXuanZhongStudyBtnName = "btn_xuexi_btn2";
  static constexpr std::string_view xuanZhongKnapsackBtnName = "btn_beibao_qian2";
  static constexpr std::string_view weiXuanZhongKnapsackBtnName = "btn_beibao_qian1";
  static constexpr std::string_view xuanZhongBtnName = "btn_jianzo_xuanze1";
  static constexpr std::string_view weiXuanZhongBtnName = "btn_jianzo_xuanze2";
  static constexpr std::string_view xuanZhongTianFuName = "btn_tianfu_biaoqian2";
  static constexpr std::string_view weiXuanZhongTianFuName = "btn_tianfu_biaoqian1";
  static constexpr std::string_view commonStudyIconPath = "img_xuexi_img1";
  static constexpr std::string_view shuiHuIcon = "btn_farm_shuihu";
  static constexpr std::string_view chanChuIcon = "btn_farm_chanzi";
  static constexpr std::string_view shouHuoIcon = "btn_farm_shou";
  static constexpr std::string_view genderMaleIconName = "bg_bg_touxiang2";
  static constexpr std::string_view genderFemaleIconName = "bg_bg_touxiang1";
  static constexpr std::string_view npcPortraitPath = "NPC/";
  static constexpr std::string_view myPSke = "vorlip_SkeletonData";
  static constexpr std::string_view maleGenderSke = "younian_SkeletonData";
  static constexpr std::string_view femaleGenderSke = "younian_nv_SkeletonData";
  static constexpr std::string_view maleAdultGenderSke = "chengnian_nan_SkeletonData";
  static constexpr std::string_view femaleAdultGenderSke = "chengnian_nv_SkeletonData";
  static constexpr std::string_view itemIconPath = "icon/item/";
  static constexpr std::string_view FishingUIPath = "Fishing/";
  static constexpr std::string_view startStoryPath = "StartStory/";
  static constexpr std::string_view animPath = "Anim/";
  static constexpr std::string_view PosImgPath = "Pos/";
  static constexpr std::string_view plantPath = "Plant/";

  static constexpr int MaxSingleGameDay = 30;
  static constexpr float clickMinDistance = 0.01f;
  static constexpr float pointerNPCOutlineWidth = 20.0f;

  static constexpr Color32 btnShadowColor{125, 125, 125, 255};
  static constexpr Color32 color_red{203, 26, 21, 255};

  // The data password: the DES key of the data tables and the version manifest. It is a setting
  // (CryptoSettings::Current().dataPassword), empty until the settings are loaded.
  static const std::string& mm();

  // "UIPanel/" followed by the name.
  static std::string GetPanelPath(std::string_view name);

  // The persistent data folder and the streaming-assets folder, set once at start-up.
  static void SetDataFolders(std::string persistentDataPath, std::string streamingAssetsPath);
  static const std::string& PersistentDataPath();
  static const std::string& StreamingAssetsPath();

  // The cell background of an item of the rarity: the sprite "icon/item/img_game_dengjik_<rarity>"
  // through the resource manager (a missing one draws as the placeholder).
  static void SetItemBg(engine::Image& image, int rarity);

  // <persistent>/Archives/archive_<index>/GameInfo.sav
  static std::string GetArchiveSavePath(int index);
  // <streaming>/theVersion.txt and <persistent>/theVersion.txt
  static std::string GetVersionStreamPath();
  static std::string GetVersionPersistentPath();
  // <streaming>/<file>, only for a plain relative path inside the folder: nothing for an empty or
  // absolute path, a drive letter, or a ".." part (the name comes from the manifest).
  static std::optional<std::string> GetFileInStreamPath(std::string_view file);
  static bool IsSafeRelativePath(std::string_view file);

  // A new unique id: unix seconds x 100000000 + growId x 1000 + a draw in [0, 1000), growId being a
  // 16-bit counter advanced first. Main thread only.
  static uint64_t SetId();
  static uint16_t growId();
  static uint64_t onlyId();

  // The first three '.'-separated parts a, b, c read as integers (a part that is missing or not a
  // number counts as 0): a x 1000 + b x 100 + c x 10; 0 when the result leaves the 32-bit range.
  static int VersionNum(std::string_view version);
};

}  // namespace core
