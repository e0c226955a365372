// Events that the row-module data sets publish, one class per module kind,
// each owning its data message.
#pragma once

#include "FieldMapData.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class kRotorDataEvent : public ProtobufEventWrapper<0xE000002C, protobuf::kRotorData> {};
class LiveSeedDataEvent : public ProtobufEventWrapper<0xE000002D, protobuf::LiveSeedData> {};
class VelloxDataEvent : public ProtobufEventWrapper<0xE000002F, protobuf::VelloxData> {};
class FirmerDataEvent : public ProtobufEventWrapper<0xE000003C, protobuf::TessikFirmerData> {};
class SrmDataEvent : public ProtobufEventWrapper<0xE000004A, protobuf::SrmData> {};
class InsecticideDataEvent : public ProtobufEventWrapper<0xE000004C, protobuf::InsecticideData> {};
class kDoseDataEvent : public ProtobufEventWrapper<0xE000004E, protobuf::kDoseData> {};
class RowLiquidDataEvent : public ProtobufEventWrapper<0xE000004F, protobuf::RowLiquidData> {};
class wPrismDataEvent : public ProtobufEventWrapper<0xE0000050, protobuf::wPrismData> {};
class RetrovelDataEvent : public ProtobufEventWrapper<0xE0000054, protobuf::RetrovelData> {};

}  // namespace veltrin::event
