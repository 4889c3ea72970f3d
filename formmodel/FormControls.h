/*
 * Gives names to the control ids of each rule form's template. Each form has its own namespace
 * holding the template id and an unnamed int-based enum of its controls, so the names convert to
 * plain ints wherever an id is expected. Only the namespace separates the forms, so numbers repeat
 * across them: createProcess::Run and destroyProcess::ParentSelector are both 1028, and
 * file::RedirectTarget equals reg::ParentSelector. Within each namespace, the values shown are all
 * distinct. The declaration order does not always follow the numbers.
 */
#pragma once

// The controls of each rule form's template, by name. Ids are local to a
// template: the same number may name different controls on different forms.
// The templates, the forms' declarations and the tests all use these names.
namespace rules::control {

namespace createProcess {
// Has parent and target selector/value pairs, the verdict group, extra actions on both the current
// and the target process, and a ForceKill box.
inline constexpr int Template = 103;
enum : int {
    ParentSelector = 1008,
    TargetSelector = 1009,
    Caption = 1010,
    ParentValue = 1011,
    Level = 1012,
    TargetValue = 1013,
    Deny = 1014,
    Allow = 1015,
    Report = 1016,
    SuspendCurrentThread = 1017,
    Add = 1018,
    SuspendCurrentProcess = 1019,
    KillCurrentThread = 1020,
    KillCurrentProcess = 1021,
    SuspendTargetThread = 1022,
    SuspendTargetProcess = 1023,
    KillTargetThread = 1024,
    KillTargetProcess = 1025,
    Shutdown = 1026,
    Restart = 1027,
    Run = 1028,
    DriverExit = 1029,
    Backup = 1030,
    ShutdownSeconds = 1035,
    RestartSeconds = 1036,
    RunPath = 1038,
    ForceKill = 1040,
};
} // namespace createProcess

namespace openProcess {
// Holds only the selector pairs, level, verdict group, caption and Add, with no extra-action ids.
// Allow jumps to 1066 after Deny's 1058.
inline constexpr int Template = 131;
enum : int {
    ParentSelector = 1053,
    ParentValue = 1054,
    TargetSelector = 1055,
    TargetValue = 1056,
    Level = 1057,
    Deny = 1058,
    Allow = 1066,
    Report = 1067,
    Caption = 1068,
    Add = 1069,
};
} // namespace openProcess

namespace destroyProcess {
// Uses the numbers 1028 to 1041 that createProcess also uses, for different controls. Here Run is
// 1038, where createProcess's Run is 1028.
inline constexpr int Template = 203;
enum : int {
    ParentSelector = 1028,
    ParentValue = 1029,
    Level = 1030,
    TargetSelector = 1031,
    TargetValue = 1032,
    Shutdown = 1033,
    Allow = 1034,
    Restart = 1035,
    ShutdownSeconds = 1036,
    RestartSeconds = 1037,
    Run = 1038,
    RunPath = 1039,
    RerunProcess = 1040,
    DriverExit = 1041,
    Report = 1042,
    Caption = 1049,
    Add = 1052,
};
} // namespace destroyProcess

namespace killProcess {
// Beyond the selector pairs, level, caption and Add, its only ids are Interval and Times; it has
// no verdict or extra-action ids.
inline constexpr int Template = 132;
enum : int {
    Caption = 1070,
    ParentSelector = 1071,
    ParentValue = 1072,
    TargetSelector = 1073,
    TargetValue = 1074,
    Level = 1075,
    Interval = 1076,
    Times = 1077,
    Add = 1078,
};
} // namespace killProcess

namespace startProcess {
// Has no selectors and no level. Path, Time and Probability are its inputs, and TimeNote and
// ProbabilityNote have ids of their own.
inline constexpr int Template = 133;
enum : int {
    Caption = 1079,
    Path = 1081,
    Time = 1082,
    Probability = 1083,
    Add = 1084,
    TimeNote = 1085,
    ProbabilityNote = 1086,
};
} // namespace startProcess

namespace mod {
// Uses the process forms' verdict and extra-action layout, with a module selector pair in place of
// the target pair.
inline constexpr int Template = 134;
enum : int {
    Caption = 1087,
    ParentSelector = 1088,
    ParentValue = 1089,
    ModuleSelector = 1090,
    ModuleValue = 1091,
    Level = 1092,
    Deny = 1093,
    Allow = 1094,
    Report = 1095,
    SuspendCurrentThread = 1096,
    SuspendCurrentProcess = 1097,
    KillCurrentThread = 1098,
    KillCurrentProcess = 1099,
    Shutdown = 1100,
    ShutdownSeconds = 1101,
    Restart = 1102,
    RestartSeconds = 1103,
    Run = 1104,
    RunPath = 1105,
    Backup = 1106,
    DriverExit = 1107,
    Add = 1108,
};
} // namespace mod

namespace sys {
// Has no parent selector or level, so the driver selector pair is its only selector.
inline constexpr int Template = 135;
enum : int {
    Caption = 1109,
    DriverSelector = 1110,
    DriverValue = 1111,
    Deny = 1112,
    Allow = 1113,
    Report = 1114,
    Shutdown = 1115,
    ShutdownSeconds = 1116,
    Restart = 1117,
    RestartSeconds = 1118,
    Run = 1119,
    RunPath = 1120,
    Backup = 1121,
    DriverExit = 1122,
    Add = 1123,
};
} // namespace sys

namespace file {
// The four extra verdict ids sit below the parent selector's number. The operation-type ids jump
// to 1279–1285 and skip 1284.
inline constexpr int Template = 136;
enum : int {
    HideVerdict = 1031,
    ReadOnlyVerdict = 1032,
    DeleteVerdict = 1033,
    RedirectVerdict = 1034,
    ParentSelector = 1124,
    Caption = 1125,
    ParentValue = 1126,
    Level = 1127,
    TargetFile = 1128,
    Deny = 1129,
    Allow = 1130,
    Report = 1131,
    SuspendCurrentThread = 1132,
    SuspendCurrentProcess = 1133,
    KillCurrentThread = 1134,
    KillCurrentProcess = 1135,
    Shutdown = 1136,
    ShutdownSeconds = 1137,
    Restart = 1138,
    RestartSeconds = 1139,
    Run = 1140,
    RunPath = 1141,
    Backup = 1142,
    Add = 1143,
    RedirectTarget = 1145,
    CreateType = 1279,
    OpenType = 1280,
    ReadType = 1281,
    WriteType = 1282,
    DeleteType = 1283,
    QueryType = 1285,
};
} // namespace file

namespace reg {
// NewType's 1283 is the number the file form uses for DeleteType, and RegistryPath's 1147 is net's
// Protocol.
inline constexpr int Template = 137;
enum : int {
    Caption = 1144,
    ParentSelector = 1145,
    ParentValue = 1146,
    RegistryPath = 1147,
    Level = 1148,
    Deny = 1149,
    Allow = 1150,
    Report = 1151,
    SuspendCurrentThread = 1152,
    SuspendCurrentProcess = 1153,
    KillCurrentThread = 1154,
    KillCurrentProcess = 1155,
    Shutdown = 1156,
    ShutdownSeconds = 1157,
    Restart = 1158,
    RestartSeconds = 1159,
    Run = 1160,
    RunPath = 1161,
    Add = 1163,
    NewType = 1283,
    OpenType = 1284,
    SetType = 1285,
    ReadType = 1286,
};
} // namespace reg

namespace net {
// Protocol's 1147 lies below the rest of the block, the destination ids follow Add, and
// DestinationDomain's 1191 is also httpDns's Caption.
inline constexpr int Template = 138;
enum : int {
    Protocol = 1147,
    Connect = 1164,
    TransferData = 1165,
    SourceAddress = 1167,
    SourcePort = 1168,
    Caption = 1169,
    ParentSelector = 1170,
    ParentValue = 1171,
    Level = 1172,
    Deny = 1173,
    Allow = 1174,
    Report = 1175,
    SuspendCurrentThread = 1176,
    SuspendCurrentProcess = 1179,
    KillCurrentThread = 1180,
    KillCurrentProcess = 1181,
    Shutdown = 1182,
    ShutdownSeconds = 1183,
    Restart = 1184,
    RestartSeconds = 1185,
    Run = 1186,
    RunPath = 1187,
    Add = 1188,
    DestinationAddress = 1189,
    DestinationPort = 1190,
    DestinationDomain = 1191,
};
} // namespace net

namespace httpDns {
// One Value edit and its ValueLabel serve the form. KillCurrentProcess is 1210, while the other
// current-process ids run from 1200 to 1202, and 1203 is absent.
inline constexpr int Template = 139;
enum : int {
    Caption = 1191,
    ValueLabel = 1192,
    Value = 1193,
    ParentSelector = 1194,
    ParentValue = 1195,
    Level = 1196,
    Deny = 1197,
    Allow = 1198,
    Report = 1199,
    SuspendCurrentThread = 1200,
    SuspendCurrentProcess = 1201,
    KillCurrentThread = 1202,
    Shutdown = 1204,
    ShutdownSeconds = 1205,
    Restart = 1206,
    RestartSeconds = 1207,
    Run = 1208,
    RunPath = 1209,
    KillCurrentProcess = 1210,
    Add = 1211,
};
} // namespace httpDns

namespace callbackCheck {
// Has no verdict group and no parent row. Its ids are a driver selector pair, five type boxes,
// Interval and Times, and the Remove and RemoveAndKillThread choices.
inline constexpr int Template = 140;
enum : int {
    DriverSelector = 1213,
    DriverValue = 1214,
    ProcessType = 1215,
    ThreadType = 1216,
    ImageType = 1217,
    RegistryType = 1218,
    FileType = 1219,
    Interval = 1220,
    Times = 1221,
    Remove = 1222,
    RemoveAndKillThread = 1223,
    Add = 1224,
    Caption = 1225,
};
} // namespace callbackCheck

namespace remoteThread {
// Add's 1243 sits between Report and the extra actions, and no selector id is paired with
// ProcessPath.
inline constexpr int Template = 150;
enum : int {
    Caption = 1235,
    ProcessPath = 1236,
    ParentSelector = 1237,
    ParentValue = 1238,
    Level = 1239,
    Deny = 1240,
    Allow = 1241,
    Report = 1242,
    Add = 1243,
    SuspendCurrentThread = 1244,
    SuspendCurrentProcess = 1245,
    KillCurrentThread = 1246,
    KillCurrentProcess = 1247,
    Shutdown = 1248,
    ShutdownSeconds = 1249,
    Restart = 1250,
    RestartSeconds = 1251,
    Run = 1252,
    RunPath = 1253,
};
} // namespace remoteThread

namespace win {
// Action ids and window-matching fields are interleaved in number order, and Level (1272) comes
// after Add (1271).
inline constexpr int Template = 155;
enum : int {
    Caption = 1254,
    Allow = 1255,
    Close = 1256,
    Hide = 1257,
    Minimise = 1258,
    WindowClass = 1259,
    KillThread = 1260,
    WindowName = 1261,
    Style = 1262,
    ExStyle = 1263,
    KillProcess = 1264,
    SuspendThread = 1265,
    Width = 1266,
    Height = 1267,
    SuspendProcess = 1268,
    ParentSelector = 1269,
    ParentValue = 1270,
    Add = 1271,
    Level = 1272,
};
} // namespace win

} // namespace rules::control
