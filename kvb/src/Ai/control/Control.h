#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/records/AiObjectiveTarget.h"
#include "kvb/src/Units/state/ControlMode.h"

class Item;
struct AiScriptOrder;
struct ControlBattleSection;

// The top layer of the game object: who controls each side. The one game object is a
// Control; its callers save, read, open and advance the game through the chains here,
// which pass down the layers. It also plans the computer's orders (ControlPlanner.cpp,
// ControlPlannerOrders.cpp, ControlPlannerSiege.cpp).
class Control : public AIMove {
public:
  using LeaderList = LinkedList<const Item*>;
  using TargetList = LinkedList<AiObjectiveTarget>;
  using TargetNode = TargetList::Node;

  Control();
  ~Control() override;

  bool WriteBattle(std::ostream& out) const;
  // A battle that does not read leaves the game as it was and its reason in the error text.
  // When the battle's phasing side is the computer's, its turn is prepared and its
  // summaries rebuilt, so that it goes on from the orders read without a new plan.
  bool ReadBattle(std::istream& in, CharString& errorText, bool upgrade);
  // Opens a scenario as a new game; the opening reports are appended to the report. Both
  // sides are manual.
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists);
  // The same with the control modes and fog-of-war flags chosen before the open. When the
  // first phasing side is the computer's, the old order log goes and its plan is made.
  bool OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists, std::array<int, 2> modes,
                    std::array<bool, 2> fogOfWar);
  // Starts the phase the turn state has just moved to; returns the report of its steps.
  // A manual phasing side's orders go; a computer one is planned for as its turn begins.
  CharString NextPhase(CharString& report, PhaseReportLists& lists);

  // A battle or scenario file: a failed read reports the file, the line and, when the
  // line says, the reason, and keeps the game as it was; a save replaces the old file
  // whole once it is complete (ReplaceFile).
  bool ReadBattleFile(const CharString& path, bool upgrade);
  bool SaveBattleFile(const CharString& path) const;

  // The control modes (side 0 or 1; any other side is ignored). Handing the phasing side
  // to the computer plans its orders at once; the other side is planned for when it phases.
  void SetManual(int side);
  void SetCommandControl(int side, const LeaderList& leaders);
  void SetAutomatic(int side, bool fogOfWar);
  void SetAutomaticWithFow(int side) { SetAutomatic(side, true); }
  // The fog-of-war switch of the layer below stays reachable (tests and tools use it).
  using AI::SetAutomaticWithFow;
  // Only the fog-of-war flag, as files and remote-play messages restore it.
  void SetFogOfWar(int side, bool on) { AI::SetAutomaticWithFow(side, on); }
  // The turn state's work under way dropped, both sides manual without fog of war and
  // nothing queued.
  void ResetControl();
  // The phasing side is the computer's: its turn is prepared and its orders planned (also
  // when the player hands a side of their own to the computer for the rest of a phase).
  void PrepareAndPlan();
  // The side's control mode is not manual and no leader is left to the player.
  bool IsFullyAutomatic(int side) const override;
  // The scenario's status, with " A/I Control" while the computer plays the phasing side.
  CharString StatusText(CharString& text) override;

  // The leader is one the phasing side's player kept (command control).
  bool IsManualLeader(const Item* item) const;
  // Some organisation above the item has an order led by a leader the player kept.
  bool IsUnderManualLeader(const Item* item) const;

  // Rebuilds the side's organisation summaries; returns the mean hex of its combat units,
  // (-1, -1) when it has none on the map.
  HexCoor SummarizeSide(int side);

  // The planner (ControlPlanner.cpp): a prime order for every top-level organisation of
  // the phasing side, queued in orderQueue.
  void PlanSide();
  void CollectObjectives();
  // Own forts and threatened walls first, then by falling value; the order of equals kept.
  void SortObjectives();
  static bool ObjectiveComesFirst(const AiObjectiveTarget& a, const AiObjectiveTarget& b);
  // The strength a unit counts for in the planner's balances.
  static int PlannerStrength(const MapUnit& unit);
  // The planning side's minus the other side's strength of the hex's combat units; mounted
  // cavalry count only with `cavalry`. A leader in the hex sets leaderFound.
  int HexStrengthBalance(int side, int x, int y, bool& leaderFound, bool cavalry) const;

  // The orders (ControlPlannerOrders.cpp).
  AiOrder PrimeOrder(const Item* organization);
  AiOrder AttackOrder(const Item* organization, int type);
  AiOrder DefendOrder(const Item* organization, int type);
  AiOrder DefaultOrder(const Item* organization);

  // The target choosers; null when none.
  AiObjectiveTarget* ChooseEnemyObjective(int side);
  AiObjectiveTarget* ChooseOwnObjective(int side, bool noGates);
  AiObjectiveTarget* NearestObjectiveToEnemy(int side, bool noGates);
  AiObjectiveTarget* FindEnemyHeadquarters(int side);
  // The siege target for a force at (x, y) (ControlPlannerSiege.cpp).
  AiObjectiveTarget* ChooseSiegeTarget(int x, int y);

  // The order queue (ControlOrderQueue.cpp): passes the planner's prime orders down the
  // organisations. True when it stopped at an organisation whose order the player sets;
  // that order and its sub-orders are then in the out arguments.
  bool ProcessOrderQueue(AiOrder& order, LinkedList<AiOrder>& subOrders);
  // Stores the order and queues its sub-orders (also after the player set them).
  void PlaceOrders(const AiOrder& order, const LinkedList<AiOrder>& subOrders);
  void StoreOrder(const AiOrder& order);
  void StoreOrderFront(const AiOrder& order);
  // The organisation has too little fire strength left for an order of the type.
  bool IsSpent(const AiOrgSummary& summary, int type) const;
  // No hex to send an organisation to: field works, stakes, marsh, fort walls, or water
  // (land for ships).
  bool IsUnsuitableHex(int x, int y, bool ships) const;
  AiOrder MakeOrder(const AiOrgSummary& summary, int type, int x, int y) const;

  // Sub-order distribution (ControlOrderDistribution.cpp): decides the orders of the direct
  // sub-organisations gathered in subOrders; on return subOrders holds those to queue.
  void DistributeOrder(AiOrder& order, LinkedList<AiOrder>& subOrders, bool changed);

  // Who keeps orders of their own, per side; empty unless the side is under command control.
  std::array<LeaderList, 2> manualLeaders;
  // The prime orders of the last plan, waiting to be passed down the organisations.
  LinkedList<AiOrder> orderQueue;
  // The objectives the last plan weighed.
  TargetList objectiveTargets;
  // The enemy's centroid found by the last plan; (-1, -1) when it had none.
  HexCoor enemyCentre;

  // Kept by the remote-play layer: the local player may act now (always, outside network
  // and hot-seat play), and a replay runs.
  bool localControl = true;
  bool replaying = false;
  // Kept by the window's step loop of the computer opponent: it runs its steps, unpaused.
  // The player's map clicks and file commands are refused meanwhile.
  bool aiRunning = false;
  // How many units the player has selected in the current hex (kept by the main window).
  int selectedUnitCount = 0;

protected:
  // The last section of battle files: the control of both sides and the order queue.
  void WriteLaterSections(std::ostream& out) const override;
  bool ReadLaterSections(std::istream& in) override;

private:
  // A hex the plan marked with an objective of its own, and what the hex held before.
  struct MarkedObjective {
    HexCoor hex;
    Objective previous;
  };

  void ApplyControl(int side, int mode, bool fogOfWar, const LeaderList& leaders);
  // The control of both sides and the order queue as a battle file's section holds them.
  void TakeControlSection(const ControlBattleSection& section);
  void DeleteOrderLog() const;

  // The plan's steps (ControlPlanner.cpp).
  bool IsSiege() const;
  bool HuntsLeaders() const;
  void FindEnemyCentre(int side);
  void MarkOwnForts(int side);
  void MarkSiegeThreats(int side);
  // Marks the hex when it is a breached wall or tower of a fort the side holds; false when not.
  bool MarkThreatenedWall(int side, HexCoor hex, int value);
  void MarkEnemyCommanders(int side);
  bool IsFreeObjectiveHex(HexCoor hex) const;
  std::optional<HexCoor> FreeObjectiveHexNear(HexCoor hex) const;
  void MarkObjective(HexCoor hex, int value, int nation, int kind);
  void ClearTemporaryObjectives();
  void AssessObjective(int side, AiObjectiveTarget& target);
  bool CanReach(HexCoor from, HexCoor target, bool gate);
  int DefendersOnTheWay(int side, HexCoor hex, int range) const;
  void WeighEnemyObjectives(int side);
  void ReserveOrders();
  void ResetOrder(AiOrder& order, const char* code);
  int TargetSide(const AiObjectiveTarget& target) const;
  // The least distance from the hex to a hex the side holds; a large number when none.
  int DistanceToSide(HexCoor hex, int side) const;

  // The orders' parts (ControlPlannerOrders.cpp).
  bool NeedsNewOrder(const AiOrder& order, bool found) const;
  // The posture the scenario gives the nation; No Order for no nation.
  int NationPosture(int nation) const;
  bool IsWeakenedOrder(const AiOrgSummary& summary, int type) const;
  AiOrder TargetOrder(const Item* organization, int type, const AiObjectiveTarget& target, HexCoor leaderHex,
                      bool inside, int reason);
  HexCoor GateApproach(HexCoor gate, bool inside);
  bool IsOpenGateHex(HexCoor hex) const;
  int FortOf(HexCoor hex, bool& out) const;

  // The order queue's steps (ControlOrderQueue.cpp).
  // Works the queue after a plan or a phase advance. A stop at a leader the player keeps
  // leaves that order at the queue's tail, for the step loop to ask again and show.
  void PassOrdersDown();
  void DropQueuedOrder(AiOrderLists::OrderNode* node);
  // Empties subOrders and fills it with the stored orders of the order's direct
  // sub-organisations, and a default order for each without one. changed says the
  // organisation's stored order differs from the order in type or destination.
  void GatherSubOrders(const AiOrder& order, LinkedList<AiOrder>& subOrders, bool& changed);
  // The chosen script's orders; null when there is no such script.
  LinkedList<AiScriptOrder>* CurrentScriptOrders();
  // A script entry due now for a single leader or unit of the side that no kept leader commands.
  bool IsDueUnitScriptEntry(const AiScriptOrder& entry, int side) const;
  void ScriptOrdersForOrganization(AiOrder& order, bool& changed);
  void ApplyScriptOrder(const AiScriptOrder& entry, AiOrder& order) const;
  void MakeStoredOrdersCurrent();
  // The closing passes (ControlOrderQueuePasses.cpp).
  void AssignReinforcements();
  void AssignReinforcement(const AiOrgSummary& summary);
  int ArrivalDistance(const AiOrgSummary& summary, HexCoor objective) const;
  void FallBackAll();
  // The order's leader is not one the player kept, or has replaced one.
  bool FollowsComputer(const AiOrder& order) const;
  void FallBackOrder(AiOrder& order, HexCoor from, bool ships);
  HexCoor FallBackHex(HexCoor from, bool ships) const;
  void ScriptOrdersForUnits();
  void CounterAttack();
  // The phasing side's attack orders aimed at the hex.
  int AttackOrdersOnHex(HexCoor hex) const;
  AiOrder* NearestIdleBrigade(HexCoor hex);
  // The order of the item's topmost organisation (its own when it has no parent); null when none.
  const AiOrder* RootOrder(const Item* item) const;

  // Sub-order distribution's steps (ControlOrderDistribution.cpp), open to a test's layer on top.
protected:
  using SubOrderList = LinkedList<AiOrder>;
  using SubOrderNode = SubOrderList::Node;
  // A left and a right flank hex beside a destination.
  struct Flanks {
    HexCoor left;
    HexCoor right;
  };
  // The kinds of sub-organisation that may take a flank target although they are all of
  // one kind: all cavalry or artillery, all guns, all ships.
  struct AllowedKinds {
    bool armTwoOrThree = false;
    bool guns = false;
    bool ships = false;
  };
  // The candidate a chooser picked, with the hex and reason it chose; no candidate: none.
  struct SubOrderChoice {
    SubOrderNode* candidate = nullptr;
    HexCoor target;
    int reason = kAiReasonNone;
  };

  void DistributeArmyOrder(AiOrder& order, SubOrderList& subOrders, bool changed);
  void AssignAttackTargets(const AiOrder& order, SubOrderList& subOrders);
  void AssignDefendTargets(const AiOrder& order, SubOrderList& subOrders);
  SubOrderNode* NearestSubOrder(SubOrderList& subOrders, int type, HexCoor hex);
  static bool AllSubOrdersIdle(const SubOrderList& subOrders);
  void PlaceArrivedSubOrders(AiOrder& order, SubOrderList& subOrders);
  void DistributeSubOrders(AiOrder& order, SubOrderList& subOrders, bool changed);
  void SplitSubOrders(SubOrderList& subOrders, SubOrderList& candidates, LinkedList<HexCoor>& assigned,
                      const AllowedKinds& parentKinds, int parentType, bool changed);
  // True when the sub-order is to be placed; a sub-order left out is logged with its reason.
  bool SubOrderSkip(const AiOrgSummary& summary, const AiOrder& subOrder, int parentType) const;
  // The summary of the order's organisation; an empty one for an order without one.
  const AiOrgSummary& SubOrderSummary(const AiOrder& order);
  // The scenario's siege switch: 0 outside sieges, else 1 or 2.
  int SiegeSwitch() const;

  // Placing one candidate (ControlSubOrderPlacement.cpp).
  bool PlaceSubOrder(SubOrderList& subOrders, SubOrderList& candidates, LinkedList<HexCoor>& assigned,
                     AiOrder& order, HexCoor centre, const AllowedKinds& allowed);
  SubOrderChoice ChooseForPlacement(SubOrderList& candidates, const AiOrder& order, HexCoor centre, Flanks flanks,
                                    int placed, bool& forcedDefence);
  SubOrderChoice ChooseFlank(SubOrderList& candidates, const AiOrder& order, Flanks flanks, int placed);
  bool IsOwnHeldFort(HexCoor hex) const;

  // Flank hexes (ControlFlankHexes.cpp).
  Flanks FlankHexes(const AiOrder& order, HexCoor centre, const LinkedList<HexCoor>& assigned);
  static Flanks ExtremeAssignedHexes(int octant, HexCoor destination, const LinkedList<HexCoor>& assigned);
  HexCoor ClampToMap(HexCoor hex) const;
  int FlankWidth(const AiOrder& order) const;
  bool IsUnfitFlankHex(HexCoor hex, HexCoor centre, int fort, bool ships);

  // The flank choosers (ControlFlankChoosers.cpp).
  SubOrderChoice ChooseAttackFlank(SubOrderList& candidates, Flanks flanks);
  SubOrderChoice ChooseDefendFlank(SubOrderList& candidates, Flanks flanks);
  SubOrderChoice ChooseRearFlank(SubOrderList& candidates, Flanks flanks, HexCoor destination);
  // The candidate with the fewest path steps to the target; none when the target is no hex.
  SubOrderChoice FewestStepsTo(SubOrderList& candidates, HexCoor target, int reason);
  // The steps of the path from one hex to another, -1 when there is none; its cost in cost.
  int FlankPath(HexCoor from, HexCoor to, int moverClass, int& cost);

  // The siege choosers (ControlSiegeChoosers.cpp).
  SubOrderChoice ChooseSiegeAssault(SubOrderList& candidates);
  SubOrderChoice ChooseSiegeDefence(SubOrderList& candidates);
  SubOrderChoice SiegeDefenceFor(SubOrderNode* candidate, const AiOrgSummary& summary, HexCoor from);
  AiObjectiveTarget* NearbySiegeObjective(HexCoor hex);
  HexCoor SiegeObjectiveApproach(HexCoor hex);
  bool HasSiegeMeans(const AiOrder& subOrder, bool& breachers) const;
  bool IsSiegeWorker(const MapUnit& unit) const;

private:
  std::vector<MarkedObjective> markedObjectives_;
  int headquartersNation_ = -1;
};
