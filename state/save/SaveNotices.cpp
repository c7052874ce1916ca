/*
 * Builds the save messages shown to the player from an errno value or a load result. The Chinese
 * sentences are themselves the ids handed to LanguageUtil, so editing one also changes its lookup
 * key.
 */
#include "state/save/SaveNotices.h"

#include <cerrno>

#include "core/LanguageUtil.h"
#include "state/save/ArchiveManager.h"

namespace state {
namespace {

// Replaces only the first "[0]"; a translation without that mark is returned as it is and the
// value is dropped.
std::string Fill(std::string_view textId, const std::string& value) {
  std::string text = core::LanguageUtil::GetLanguageStr(textId);
  if (size_t at = text.find("[0]"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

std::string SaveFailureReason(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EROFS: return "存档所在的磁盘是只读的";
    case EACCES:
    case EPERM: return "没有写入存档文件夹的权限";
    case EFBIG: return "文件大小超过了系统限制";
    case EIO: return "磁盘读写出错";
    default: return "存档文件无法写入";
  }
}

std::string SaveFailureNotice(int code) {
  // The reason is an id too, so it is translated by itself before it goes into the translated
  // sentence.
  return Fill("保存失败：[0]。游戏可以继续，到下一个存档点会再试。",
              core::LanguageUtil::GetLanguageStr(SaveFailureReason(code)));
}

std::string DamagedSaveNotice(const LoadResult& load) {
  // A good save with a damaged backup is only logged: the player's account is there.
  if (load.source == LoadSource::Main || load.movedAside.empty()) return {};
  std::string kept;
  // Joins the names without a trailing separator: files a and b give "a, b".
  for (const std::string& file : load.movedAside) {
    if (!kept.empty()) kept += ", ";
    kept += file;
  }
  if (load.source == LoadSource::Backup) return Fill("存档无法读取，已恢复备份。损坏的文件保存为 [0]。", kept);
  return Fill("存档无法读取，已开始新的账号。损坏的文件保存为 [0]。", kept);
}

}  // namespace state
