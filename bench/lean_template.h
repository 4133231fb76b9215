// The lean template of a generated plant (make_plant --template lean): every
// marker line that the reports fill, each as short as it can be, under a
// heading of a few hundred bytes. Its report is mostly the items' own texts,
// so that the report's work for each item shows, not the template's bytes.
#pragma once

namespace repgen::bench {

inline constexpr const char kLeanTemplate[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; base-uri 'none'; form-action 'none'">
<title>Estimate</title></head>
<body>
<p>_DATE_</p>
<p>_VERSION_</p>
<p>Estimate_FOR_ITEM_</p>
<h3 id="_OBJ_NAME_">_OBJ_DISP_NAME_</h3>
<h1>_SOURCE_</h1>
<h2>_SCENARIO_</h2>
<h2><!--_PR_START_-->_PROJNAME_ _SCENARIONAME_</h2>
<!--_PR_END_-->
<hr><!--_IT_END_-->
<a href="#_DEST_ITEM_">_TO_ITEM_</a><br>
<h2 id="_AT_ITEM_">_DISPLAY_NAME_</h2>
<p>_ITEM_CODE_</p>
<p>_ITEM_NAME_</p>
<a href="#_TARGET_TABLE_">_PROCSIZ_</a>
<a href="#_DEST_">_VALUE_</a><!--_TABLE_VALUE_LINK_-->
<!--_NO_DATA_-->
<!--_INTL_NAME_-->
<!--_PROC_SIZE_DEST_-->
<ul><!--_WARN_START_-->
<li>_PROP_ _VALUE_<!--_WARN_BODY_-->
</ul><!--_WARN_END_-->
<ul><!--_ERROR_START_-->
<li>_PROP_ _VALUE_<!--_ERROR_BODY_-->
</ul><!--_ERROR_END_-->
<ul><!--_NOTE_START_-->
<li>_PROP_ _VALUE_<!--_NOTE_BODY_-->
</ul><!--_NOTE_END_-->
<ul><!--_SIZENOTE_START_-->
<li>_PROP_ _VALUE_<!--_SIZENOTE_BODY_-->
</ul><!--_SIZENOTE_END_-->
<ul><!--_SIZECALC_START_-->
<li>_PROP_ _VALUE_<!--_SIZECALC_BODY_-->
</ul><!--_SIZECALC_END_-->
<h2>Streams</h2><!--!_APPENDIX_HEADER_-->
<!--_ITEMS_LIST_-->
<TABLE>
<TR><TD>Parameter<TD>Value<TD>Units</TR>
<TR class="r">
<TD>_PROP_<TD>_VALUE_<TD>_UNIT_
</TR>
</TABLE>
</body></html>
)";

}  // namespace repgen::bench
