/* The example plant as static arrays, written by make_plant_data.py
 * from examples/plant/project.json; do not edit. */

static const struct attribute attributes_0[] = {
    {"__ov__REFERENCE_NUMBER", "101"},
    {"Display Name", "EQP TOWER     C-101 Debutanizer column"},
    {"ITEM COSTS REPORT FILE", "C-101.htm"},
    {"SUMMARY COSTS", "612000\n48500\n1310\n142300\n96800\n2610\n18400\n22100\n640\n21600\n15800\n420\n87400\n31200\n830\n9800\n7400\n190\n26300\n31900\n880\n4100.40\n8600\n250\n1,184,200"},
    {"Type", "B-C101"},
    {0, 0}};
static const char* const list_0[] = {0};
static const struct attribute attributes_1[] = {
    {"__ov__REFERENCE_NUMBER", "102"},
    {"Display Name", "EQP HEATEXCH  E-101 Feed/bottoms exchanger"},
    {"ITEM COSTS REPORT FILE", "E-101.htm"},
    {"SUMMARY COSTS", "268500\n21400\n560\n61800\n44300\n1190\n6200\n7900\n230\n4800\n3900\n110\n12600\n5100\n140\n0\n0\n0\n14900\n18200\n520\n1900\n3800\n110\n475,300"},
    {"Type", "B-E101"},
    {0, 0}};
static const char* const list_1[] = {0};
static const struct attribute attributes_2[] = {
    {"__ov__REFERENCE_NUMBER", "103"},
    {"Display Name", "EQP VESSEL    V-101 Overhead reflux drum"},
    {"ITEM COSTS REPORT FILE", "V-101.htm"},
    {"SUMMARY COSTS", "98700\n9600\n250\n38200\n27500\n740\n5400\n6800\n190\n3600\n2900\n80\n21800\n7700\n210\n1200\n900\n25\n6900\n8400\n240\n1100\n2300\n65\n243,000"},
    {"Type", "B-V101"},
    {0, 0}};
static const char* const list_2[] = {0};
static const struct attribute attributes_3[] = {
    {"__ov__REFERENCE_NUMBER", "104"},
    {"Display Name", "EQP PUMP      P-101A/B Reflux pumps (one spare)"},
    {"ITEM COSTS REPORT FILE", "P-101A.htm"},
    {"SUMMARY COSTS", "73400\n8800\n240\n24600\n17900\n480\n3100\n4200\n120\n0\n0\n0\n9300\n3400\n95\n18700\n11200\n310\n2400\n2900\n85\n600\n1100\n30\n181,600"},
    {"Type", "B-P101"},
    {0, 0}};
static const char* const list_3[] = {0};
static const struct attribute attributes_4[] = {
    {"__ov__REFERENCE_NUMBER", "105"},
    {"SUMMARY COSTS", "0\n0\n0\n318000\n412500\n11200\n0\n0\n0\n42000\n38600\n1050\n0\n0\n0\n0\n0\n0\n61400\n79800\n2300\n9700\n21400\n610\n983,400"},
    {0, 0}};
static const char* const list_4[] = {0};
static const struct attribute attributes_5[] = {
    {"_ID", "7"},
    {"Column pressure drop", "5.5\nPSI"},
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7"},
    {"Condenser duty", "-8.42\nMMBTU/H"},
    {"Condenser type", "Total"},
    {"CpMix", "2.1"},
    {"Description", "Debutanizer: butanes overhead, stabilized naphtha bottoms"},
    {"Distillate rate", "356\nLBMOL/H"},
    {"Feed", "S-102\nS-105"},
    {"Feed stage", "6"},
    {"ITEM MODEL", "DISTILLATION COLUMN"},
    {"NOTE 1", "Tray efficiency of 50 % assumed for 24 actual trays"},
    {"Number of stages", "12"},
    {"Pressure profile", "B-C101-PPROF"},
    {"Product", "S-103\nS-107"},
    {"Reboiler duty", "9.87\nMMBTU/H"},
    {"Reflux ratio", "1.8"},
    {"SIZING CALCULATION(S)", "Vapor load 31400 LB/H at stage 11\nFlooding factor 0.84"},
    {"SIZING NOTE(S)", "Diameter set by the bottom section vapor load"},
    {"Stage flow rate units", "LBMOL/H"},
    {"Stage pressure units", "PSIA"},
    {"Stage temperature units", "F"},
    {"Temperature profile", "B-C101-TPROF"},
    {"Top stage pressure", "165\nPSIA"},
    {"Vapor flow profile", "B-C101-VPROF"},
    {"WARNING 1", "Stage 11 runs at 84 % of flooding;\ncheck the tray spacing with the vendor"},
    {0, 0}};
static const char* const list_5[] = {0};
static const struct attribute attributes_6[] = {
    {"ITEM MODEL", "STAGE TEMPERATURE"},
    {"Stage 01", "128.4"},
    {"Stage 02", "139.6"},
    {"Stage 03", "146.1"},
    {"Stage 04", "151.8"},
    {"Stage 05", "158.0"},
    {"Stage 06", "171.3"},
    {"Stage 07", "189.7"},
    {"Stage 08", "207.2"},
    {"Stage 09", "222.5"},
    {"Stage 10", "236.9"},
    {"Stage 11", "249.4"},
    {"Stage 12", "261.8"},
    {0, 0}};
static const char* const list_6[] = {0};
static const struct attribute attributes_7[] = {
    {"ITEM MODEL", "STAGE PRESSURE"},
    {"Stage 01", "165.0"},
    {"Stage 02", "165.5"},
    {"Stage 03", "166.0"},
    {"Stage 04", "166.5"},
    {"Stage 05", "167.0"},
    {"Stage 06", "167.5"},
    {"Stage 07", "168.0"},
    {"Stage 08", "168.5"},
    {"Stage 09", "169.0"},
    {"Stage 10", "169.5"},
    {"Stage 11", "170.0"},
    {"Stage 12", "170.5"},
    {0, 0}};
static const char* const list_7[] = {0};
static const struct attribute attributes_8[] = {
    {"ITEM MODEL", "STAGE VAPOR FLOW RATES"},
    {"Stage 01", "---"},
    {"Stage 02", "996"},
    {"Stage 03", "1004"},
    {"Stage 04", "1011"},
    {"Stage 05", "1017"},
    {"Stage 06", "1122"},
    {"Stage 07", "1131"},
    {"Stage 08", "1139"},
    {"Stage 09", "1146"},
    {"Stage 10", "1152"},
    {"Stage 11", "1157"},
    {"Stage 12", "1161"},
    {0, 0}};
static const char* const list_8[] = {0};
static const struct attribute attributes_9[] = {
    {"Duty", "4.86\nMMBTU/H"},
    {"Feed", "S-101\nS-107"},
    {"Hot side", "S-107"},
    {"ITEM MODEL", "HEAT EXCHANGER"},
    {"Log mean temperature difference", "48.2\nF"},
    {"NOTE 1", "Minimum approach temperature 20\nF"},
    {"Number of shells", "2"},
    {"Overall heat transfer coefficient", "62\nBTU/HR-SQFT-F"},
    {"Product", "S-102\nS-108"},
    {0, 0}};
static const char* const list_9[] = {0};
static const struct attribute attributes_10[] = {
    {"Feed", "S-103"},
    {"ITEM MODEL", "FLASH DRUM"},
    {"Liquid residence time", "10\nMIN"},
    {"Pressure", "158\nPSIA"},
    {"Product", "S-104"},
    {"Temperature", "110\nF"},
    {0, 0}};
static const char* const list_10[] = {0};
static const struct attribute attributes_11[] = {
    {"Brake power", "38.5\nHP"},
    {"Efficiency", "0.68"},
    {"Feed", "S-104"},
    {"ITEM MODEL", "PUMP"},
    {"NPSH available", "14.2\nFT"},
    {"Pressure increase", "42\nPSI"},
    {"Product", "S-105\nS-106"},
    {"WARNING 1", "NPSH margin below 3 ft at rated flow"},
    {0, 0}};
static const char* const list_11[] = {0};
static const struct attribute attributes_12[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "Battery limit"},
    {"Mass flow", "58400\nLB/H"},
    {"Mole flow", "980\nLBMOL/H"},
    {"Molecular weight", "59.6"},
    {"Pressure", "185\nPSIA"},
    {"Temperature", "95\nF"},
    {"To", "B-E101"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_12[] = {0};
static const struct attribute attributes_13[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-E101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "58400\nLB/H"},
    {"Mole flow", "980\nLBMOL/H"},
    {"Molecular weight", "59.6"},
    {"Pressure", "178\nPSIA"},
    {"Temperature", "196\nF"},
    {"To", "B-C101"},
    {"Vapor fraction", "0.04"},
    {0, 0}};
static const char* const list_13[] = {0};
static const struct attribute attributes_14[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-C101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "54100\nLB/H"},
    {"Mole flow", "996\nLBMOL/H"},
    {"Molecular weight", "54.3"},
    {"Pressure", "160\nPSIA"},
    {"Temperature", "110\nF"},
    {"To", "B-V101"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_14[] = {0};
static const struct attribute attributes_15[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-V101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "54100\nLB/H"},
    {"Mole flow", "996\nLBMOL/H"},
    {"Molecular weight", "54.3"},
    {"Pressure", "158\nPSIA"},
    {"Temperature", "110\nF"},
    {"To", "B-P101"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_15[] = {0};
static const struct attribute attributes_16[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-P101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "34750\nLB/H"},
    {"Mole flow", "640\nLBMOL/H"},
    {"Molecular weight", "54.3"},
    {"Pressure", "200\nPSIA"},
    {"Temperature", "111\nF"},
    {"To", "B-C101"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_16[] = {0};
static const struct attribute attributes_17[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-P101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "19350\nLB/H"},
    {"Mole flow", "356\nLBMOL/H"},
    {"Molecular weight", "54.3"},
    {"Pressure", "200\nPSIA"},
    {"Temperature", "111\nF"},
    {"To", "Battery limit"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_17[] = {0};
static const struct attribute attributes_18[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-C101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "39050\nLB/H"},
    {"Mole flow", "624\nLBMOL/H"},
    {"Molecular weight", "62.6"},
    {"Pressure", "171\nPSIA"},
    {"Temperature", "262\nF"},
    {"To", "B-E101"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_18[] = {0};
static const struct attribute attributes_19[] = {
    {"COMPONENT FLOW RATES", "PROPANE 18.4\nI-BUTANE 96.2\nN-BUTANE 241.7\nI-PENTANE 188.3\nN-PENTANE 201.9\nN-HEXANE 233.5"},
    {"From", "B-E101"},
    {"ITEM MODEL", "STREAM"},
    {"Mass flow", "39050\nLB/H"},
    {"Mole flow", "624\nLBMOL/H"},
    {"Molecular weight", "62.6"},
    {"Pressure", "164\nPSIA"},
    {"Temperature", "165\nF"},
    {"To", "Battery limit"},
    {"Vapor fraction", "0"},
    {0, 0}};
static const char* const list_19[] = {0};
static const struct attribute attributes_20[] = {
    {0, 0}};
static const char* const list_20[] = {"S-101", "S-102", "S-103", "S-104", "S-105", "S-106", "S-107", "S-108", 0};
static const struct attribute attributes_21[] = {
    {"cards", "12"},
    {"Corrosion allowance", "0.125\nIN"},
    {"Design pressure", "185\nPSIG"},
    {"Design temperature", "310\nF"},
    {"Diameter", "5.5\nFT"},
    {"Direct Costs", "921900"},
    {"Number of trays", "24"},
    {"Shell material", "SA-516-70"},
    {"Sizer mode", "Interactive"},
    {"SIZING NOTE(S)", "Sized for 80 % of flooding"},
    {"Skirt height", "12\nFT"},
    {"Tangent to tangent height", "68\nFT"},
    {"Title", "C-101"},
    {"Tray spacing", "24\nIN"},
    {"Tray type", "Sieve"},
    {"Updated Utility file", "no"},
    {"WARNING 1", "Diameter rounded up from 5.32 ft to the next half foot"},
    {"Weight of internals", "8.2\nTON"},
    {0, 0}};
static const char* const list_21[] = {0};
static const struct attribute attributes_22[] = {
    {"Design pressure shell side", "200\nPSIG"},
    {"Design pressure tube side", "215\nPSIG"},
    {"Exchanger type", "AES"},
    {"Fouling factor", "0.002\nHR-SQFT-F/BTU"},
    {"Heat transfer area", "1840\nSQFT"},
    {"Number of shells", "2"},
    {"Shell diameter", "31\nIN"},
    {"Sizer mode", "Interactive"},
    {"Tube length", "20\nFT"},
    {"Tube material", "Carbon steel"},
    {"Tube outside diameter", "0.75\nIN"},
    {0, 0}};
static const char* const list_22[] = {0};
static const struct attribute attributes_23[] = {
    {"Boot diameter", ""},
    {"Design pressure", "185\nPSIG"},
    {"Design temperature", "200\nF"},
    {"Diameter", "5\nFT"},
    {"ERROR 1", "No boot diameter given: the water boot was not sized"},
    {"Length", "15\nFT"},
    {"Liquid holdup", "10\nMIN"},
    {"Orientation", "Horizontal"},
    {"Shell material", "SA-516-70"},
    {"WARNING 1", "Length to diameter ratio of 3.0 is at the low end"},
    {0, 0}};
static const char* const list_23[] = {0};
static const struct attribute attributes_24[] = {
    {"Casing material", "Carbon steel"},
    {"Driver power", "50\nHP"},
    {"Flow rate", "310\nGPM"},
    {"Head", "195\nFT"},
    {"Number of spares", "1"},
    {"Pump type", "Centrifugal"},
    {"Seal type", "Double mechanical"},
    {"Speed", "3600\nRPM"},
    {0, 0}};
static const char* const list_24[] = {0};
static const struct attribute attributes_25[] = {
    {0, 0}};
static const char* const list_25[] = {"Diameter", "Tangent to tangent height", "Number of trays", "Tray spacing", "Tray type", "Design pressure", "Design temperature", "Shell material", "Corrosion allowance", "Skirt height", "Direct Costs", 0};
static const struct attribute attributes_26[] = {
    {0, 0}};
static const char* const list_26[] = {"Heat transfer area", "Number of shells", "Tube length", "Tube outside diameter", "Shell diameter", "Exchanger type", "Tube material", "Design pressure shell side", "Design pressure tube side", "Fouling factor", 0};
static const struct attribute attributes_27[] = {
    {0, 0}};
static const char* const list_27[] = {"Diameter", "Length", "Orientation", "Liquid holdup", "Design pressure", "Design temperature", "Shell material", "Boot diameter", 0};
static const struct attribute attributes_28[] = {
    {0, 0}};
static const char* const list_28[] = {"Flow rate", "Head", "Driver power", "Pump type", "Seal type", "Casing material", "Number of spares", "Speed", 0};
static const struct attribute attributes_29[] = {
    {"Currency Symbol", "$"},
    {0, 0}};
static const char* const list_29[] = {0};

static const struct object plant_objects[] = {
    {"proj", "EQP TOWER     C-101 Debutanizer", attributes_0, 0},
    {"proj", "EQP HEATEXCH  E-101 Feed/bottoms exchanger", attributes_1, 0},
    {"proj", "EQP VESSEL    V-101 Reflux drum", attributes_2, 0},
    {"proj", "EQP PUMP      P-101A Reflux pump", attributes_3, 0},
    {"proj", "PLT PIPING    Unit 100 process piping", attributes_4, 0},
    {"process", "B-C101", attributes_5, 0},
    {"process", "B-C101-TPROF", attributes_6, 0},
    {"process", "B-C101-PPROF", attributes_7, 0},
    {"process", "B-C101-VPROF", attributes_8, 0},
    {"process", "B-E101", attributes_9, 0},
    {"process", "B-V101", attributes_10, 0},
    {"process", "B-P101", attributes_11, 0},
    {"process", "S-101", attributes_12, 0},
    {"process", "S-102", attributes_13, 0},
    {"process", "S-103", attributes_14, 0},
    {"process", "S-104", attributes_15, 0},
    {"process", "S-105", attributes_16, 0},
    {"process", "S-106", attributes_17, 0},
    {"process", "S-107", attributes_18, 0},
    {"process", "S-108", attributes_19, 0},
    {"process", "stream_list", attributes_20, list_20},
    {"size", "EQP TOWER     C-101 Debutanizer", attributes_21, 0},
    {"size", "EQP HEATEXCH  E-101 Feed/bottoms exchanger", attributes_22, 0},
    {"size", "EQP VESSEL    V-101 Reflux drum", attributes_23, 0},
    {"size", "EQP PUMP      P-101A Reflux pump", attributes_24, 0},
    {"cache\\VROxt", "Sizing - TWR1", attributes_25, list_25},
    {"cache\\VROxt", "Sizing - HEX1", attributes_26, list_26},
    {"cache\\VROxt", "Sizing - VES1", attributes_27, list_27},
    {"cache\\VROxt", "Sizing - PMP1", attributes_28, list_28},
    {"STD", "Standard Basis Input File", attributes_29, 0},
    {0, 0, 0, 0}};

static const char* const plant_display_names[] = {
    "S-101", "Column feed",
    "S-102", "Preheated feed",
    "S-103", "Overhead liquid",
    "S-104", "Drum liquid",
    "S-105", "Reflux",
    "S-106", "LPG product",
    "S-107", "Column bottoms",
    "S-108", "Stabilized naphtha",
    "B-C101", "C-101 Debutanizer",
    "B-E101", "E-101 Feed/bottoms exchanger",
    "B-V101", "V-101 Reflux drum",
    "B-P101", "P-101A/B Reflux pumps",
    "B-C101-TPROF", "C-101 temperature profile",
    "B-C101-PPROF", "C-101 pressure profile",
    "B-C101-VPROF", "C-101 vapor flow profile",
    0};
static const char* const plant_stream_attributes[] = {"Feed", "Product", 0};
static const char* const plant_sizer_templates[] = {
    "EQP", "TOWER", "TWR1",
    "EQP", "HEATEXCH", "HEX1",
    "EQP", "VESSEL", "VES1",
    "EQP", "PUMP", "PMP1",
    0};
