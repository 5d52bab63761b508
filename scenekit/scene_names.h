#pragma once

// The names every scene is registered and loaded under. Scenes load each other by these names only.
namespace scene_names {

inline constexpr char kBootScene[] = "StartScene";
inline constexpr char kTitleScene[] = "TitleScene";
inline constexpr char kTamagoScene[] = "TamagoScene";
inline constexpr char kMainScene[] = "MainScene";
inline constexpr char kGohanScene[] = "GohanScene";
inline constexpr char kItemScene[] = "ItemScene";
inline constexpr char kKisekaeScene[] = "KisekaeScene";
inline constexpr char kMoyougaeScene[] = "MoyougaeScene";
inline constexpr char kTankenScene[] = "TankenScene";
inline constexpr char kHozonkoScene[] = "HozonkoScene";
inline constexpr char kShopScene[] = "ShopScene";
inline constexpr char kZukanScene[] = "ZukanScene";
inline constexpr char kTangoScene[] = "TangoScene";
inline constexpr char kSetteiScene[] = "SetteiScene";
inline constexpr char kCamera[] = "Camera";

}  // namespace scene_names
