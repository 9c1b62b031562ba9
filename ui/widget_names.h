// The object names of MainWindow's widgets, by which its tests and
// benchmarks find them (QObject::findChild), in UTF-8.
#pragma once

namespace quorrel::widget_name {

inline constexpr char resultTable[] = "超级列表框1";
inline constexpr char firstInput[] = "编辑框1";
inline constexpr char firstClearButton[] = "按钮1";
inline constexpr char secondInput[] = "编辑框2";
inline constexpr char secondClearButton[] = "按钮2";
inline constexpr char requestBox[] = "选择框1";
inline constexpr char filterLabel[] = "标签1";
inline constexpr char filterInput[] = "编辑框3";
inline constexpr char parseButton[] = "按钮3";

}  // namespace quorrel::widget_name
