// The object names of the windows' widgets, by which their tests and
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
inline constexpr char recordingsButton[] = "按钮4";

// RecordingsWindow's.
inline constexpr char firstSide[] = "firstSide";
// Unlike the names above, these spell their constants' identifiers, so each string can be checked
// against its name at a glance; keep them distinct within the window, since findChild returns just
// one match.
inline constexpr char secondSide[] = "secondSide";
inline constexpr char skipStaticBox[] = "skipStaticBox";
inline constexpr char matchHostBox[] = "matchHostBox";
inline constexpr char decodeBox[] = "decodeBox";
inline constexpr char ignoredNamesInput[] = "ignoredNamesInput";
inline constexpr char progressBar[] = "progressBar";
inline constexpr char cancelButton[] = "cancelButton";
inline constexpr char pairList[] = "pairList";
inline constexpr char pairRows[] = "pairRows";
inline constexpr char onlyDifferencesBox[] = "onlyDifferencesBox";
inline constexpr char showRequestsButton[] = "showRequestsButton";
inline constexpr char pairRequestsDialog[] = "pairRequestsDialog";

}  // namespace quorrel::widget_name
