// The numbers by which the game addresses its game data (kx::EditorDataManager): the fixed type ids and
// the field numbers of the global settings record, and the system variates that code reads or writes.
// Field numbers of the other types are named next to the code that reads them.
#pragma once

namespace moq {

// Game data type ids.
enum GameDataType : int {
  GDT_GlobalSettings = 0,  // one record, record 0 (GameDataId below)
  GDT_Hero = 1,
  GDT_FightObject = 2,
  GDT_LevelProperty = 3,
  GDT_Skill = 4,
  GDT_SkillPhaseNormal = 5,
  GDT_SkillPhaseHoldPower = 6,
  GDT_SkillPhaseCircle = 7,
  GDT_SkillPhaseTwoPart = 8,
  GDT_DropTable = 9,
  GDT_Good = 10,
  GDT_Stage = 11,
  GDT_StageMission = 12,
  GDT_NumberList = 13,
  GDT_HeroBasePropertyLevelUp = 14,
  GDT_PassiveSkillLevelUp = 15,
  GDT_Achievement = 17,
  GDT_DailyMission = 18,
  GDT_PopUpTip = 19,
  GDT_FreeOffer = 20,
  GDT_LoadingText = 21,
  GDT_StarReward = 22,
  GDT_ScriptForm = 23,
  GDT_LoadingText2 = 24,
  GDT_GoldShop = 25,
  GDT_BossStage = 28,
  GDT_ChallengeOpponent = 29,
};

// Fields of the global settings record (type 0, record 0) that the game reads.
enum GameDataId : int {
  GDI_AISetUp0 = 0,
  GDI_AISetUp1 = 1,
  GDI_FightDriverStart = 2,
  GDI_JoystickCount = 3,
  GDI_ButtonCount = 4,
  GDI_GoodRandomPairFirst = 5,  // fields 5..10: pairs picked two at a time when a good is created
  GDI_GoodRandomPairLast = 10,
  GDI_PassiveSkillLevelUpCost = 11,
  GDI_ObjectList = 12,
  GDI_StageStart = 14,
  GDI_LevelScore = 17,
  GDI_FormValue = 18,
  GDI_FreeReward0 = 19,  // 19..21, 23, 24 and 30: timers and amounts of free rewards and sign-in
  GDI_FreeReward1 = 20,
  GDI_FreeReward2 = 21,
  GDI_RunDataSetUp = 22,
  GDI_FreeReward3 = 23,
  GDI_FreeReward4 = 24,
  GDI_PropertyPercent = 25,
  GDI_HitList0 = 27,
  GDI_HitList1 = 28,
  GDI_FreeReward5 = 30,
  GDI_Preload = 33,
};

// System variates with a fixed meaning to code; all others belong to content and scripts.
enum SystemVariate : int {
  SV_FightHudMode = 1,
  SV_SkillUnlock = 4,
  SV_HitAndHud = 8,
  SV_MenuOrStageSelect = 9,
  SV_ResultAndMenu = 11,
  SV_MainMenu = 12,
  SV_StageLoading = 14,
  SV_FormCompare = 44,
  SV_ChallengeOpponentDied = 49,
};

}  // namespace moq
