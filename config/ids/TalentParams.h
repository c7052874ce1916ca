/*
 * Compile-time data that ties talent ids to the shape of their Param1. The main array gives one
 * shape per listed talent, and a short second list picks three of them whose value is a divisor
 * and so carries an extra range rule. Nothing here parses or checks a cell: the code reading a
 * Param1 has to agree with the shape stated, so a change on one side needs the same change on the
 * other.
 */
#pragma once
// How each tested talent's Param1 is read at its site.
#include <array>

#include "config/enums/TalentIDType.h"

namespace cfg {

// None: not read. Int, Long and Float: one value. Pair: a|b. Items: itemId|count groups.
enum class TalentParamFormat { None, Int, Long, Float, Pair, Items };

// A plain aggregate, which lets the table below be brace-initialised as a constant.
struct TalentParam {
  TalentIDType id;
  TalentParamFormat format;
};

namespace ids {

using F = TalentParamFormat;
using T = TalentIDType;
// The size is written by hand and must follow the rows: a row too many does not compile, but a row
// too few compiles and leaves a last entry with id 0 and format None. Rows are matched by id, not
// by position. The divisor talents are Float here, so a fraction such as 0.5 meets their above-0
// rule.
inline constexpr std::array<TalentParam, 63> kTalentParams = {{
    {T::GuYongZhe, F::None},
    {T::NiuMa, F::Long},
    {T::LiuLangZhe, F::Int},
    {T::MoonCard, F::Pair},
    {T::DiZhuJiaDeShaErZi, F::Int},
    {T::DaXiaoZaiTianQiaoDiXiaZhangDa, F::None},
    {T::JingXiShangRen, F::Int},
    {T::DaoMuZhe, F::Int},
    {T::OuHuang, F::Int},
    {T::XiaDaBiYeDe, F::Float},
    {T::MoFanDaGongRen, F::None},
    {T::WangYu, F::Float},
    {T::GouTuo, F::None},
    {T::GaoYanZhi, F::Float},
    {T::JiaLiKaiXiaoMaiBuDe, F::None},
    {T::ShiFuZhe, F::Long},
    {T::YiXueShiJia, F::None},
    {T::TeJiChuShi, F::None},
    {T::WeiZhuangZhe, F::Float},
    {T::YanCaoJuDe, F::Long},
    {T::ChaYanGuanSe, F::None},
    {T::DiaoHuLiShan, F::None},
    {T::ChuZhongSheng, F::Int},
    {T::TianShengZhuJue, F::Int},
    {T::WeiMianZhiZi, F::Int},
    {T::WaiMaiXiaoGe, F::None},
    {T::ShouChongFuLi, F::Items},
    {T::QinHeLi, F::None},
    {T::ZhiZunVIP, F::None},
    {T::JiangHuRen, F::None},
    {T::TianQiYuBao, F::None},
    {T::ChanShiGuan, F::Int},
    {T::BianFeiWeiBao, F::Float},
    {T::DaYueKa, F::None},
    {T::GaoJiDaYueKa, F::None},
    {T::ShiHuangZhe, F::Float},
    {T::KaiSuoXianRen, F::None},
    {T::QiaoGunXianRen, F::None},
    {T::JuTiaoXianRen, F::None},
    {T::ShenTou, F::None},
    {T::BenDiRen, F::Pair},
    {T::XinYueTeQuan, F::None},
    {T::DaJinGongZuoShi, F::Float},
    {T::QiangDuDang, F::Float},
    {T::YouXiShangRen, F::Float},
    {T::YanJiShouKuai, F::Int},
    {T::MiaoZhun, F::Int},
    {T::TouLuSiLieZhe, F::Int},
    {T::WaiKeShouShu, F::Int},
    {T::XiaDuanGongJi, F::Int},
    {T::ZouWeiShangJi, F::None},
    {T::JingChangJiDiTie, F::None},
    {T::KuaiSuBanYun, F::Float},
    {T::ShouShiDaRen, F::Float},
    {T::ShenQingRuYan, F::Float},
    {T::TuiWuJunRen, F::Float},
    {T::WeiHuZhe, F::Int},
    {T::YueZhanYueYong, F::None},
    {T::TingJueLingMin, F::Int},
    {T::LengXie, F::Float},
    {T::DunQiJingTong, F::Float},
    {T::BoDouJingTong, F::Float},
    {T::RuiQiJingTong, F::Float},
}};

// Their Param1 divides: it must be above 0.
inline constexpr std::array<TalentIDType, 3> kDivisorTalents = {T::DunQiJingTong, T::BoDouJingTong, T::RuiQiJingTong};
// Talent rarities 1 to 4; each needs an owned-from-start talent for the run-start draw.
inline constexpr int kTalentRarityCount = 4;

}  // namespace ids
}  // namespace cfg
