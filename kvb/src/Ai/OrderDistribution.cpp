// Sub-order distribution: what each sub-organisation of an order is to do.
#include "kvb/src/Ai/Control.h"

void Control::DistributeOrder(AiOrder& /*order*/, LinkedList<AiOrder>& /*subOrders*/, bool /*changed*/) {}
