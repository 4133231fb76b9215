// The report template that a generated plant gets when the project's own
// default template is not there: small, but with every marker line that the
// reports fill, so that every section of a report costs what it costs with a
// real template.
#pragma once

namespace repgen::bench {

inline constexpr const char kBuiltinTemplate[] = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>Cost estimate report</title>
<style>
body { font-family: sans-serif; font-size: 10pt; }
table { border-collapse: collapse; margin: 6px auto; }
td { border: 1px solid #999; padding: 1px 6px; }
</style>
</head>
<body>
<p class="printed">Printed _DATE_</p>
<p class="version">_VERSION_</p>
<p class="for">Estimate report_FOR_ITEM_</p>
<h3 class="object"><a id="_OBJ_NAME_"></a>_OBJ_DISP_NAME_</h3>
<h1 class="source">_SOURCE_</h1>
<h2 class="scenario">_SCENARIO_</h2>
<h2 class="toc"><!--_PR_START_-->_PROJNAME_ / _SCENARIONAME_</h2><div class="toc">
</div><!--_PR_END_-->
<hr><!--_IT_END_-->
<a class="toc" href="#_DEST_ITEM_">_TO_ITEM_</a><br>
<h2 class="item" id="_AT_ITEM_">_DISPLAY_NAME_</h2>
<p class="code">Item code: _ITEM_CODE_</p>
<p class="name">Item: _ITEM_NAME_</p>
<a class="section" href="#_TARGET_TABLE_">_PROCSIZ_</a>
<a href="#_DEST_">_VALUE_</a><!--_TABLE_VALUE_LINK_-->
<!--_NO_DATA_ no data-->
<!--_INTL_NAME_-->
<!--_PROC_SIZE_DEST_-->
<div class="warnings"><b>Warnings</b><ul><!--_WARN_START_-->
<li>_PROP_: _VALUE_</li><!--_WARN_BODY_-->
</ul></div><!--_WARN_END_-->
<div class="errors"><b>Errors</b><ul><!--_ERROR_START_-->
<li>_PROP_: _VALUE_</li><!--_ERROR_BODY_-->
</ul></div><!--_ERROR_END_-->
<div class="notes"><b>Notes</b><ul><!--_NOTE_START_-->
<li>_PROP_: _VALUE_</li><!--_NOTE_BODY_-->
</ul></div><!--_NOTE_END_-->
<div class="sizenotes"><b>Sizing notes</b><ul><!--_SIZENOTE_START_-->
<li>_PROP_: _VALUE_</li><!--_SIZENOTE_BODY_-->
</ul></div><!--_SIZENOTE_END_-->
<div class="sizecalc"><b>Sizing calculations</b><ul><!--_SIZECALC_START_-->
<li>_PROP_: _VALUE_</li><!--_SIZECALC_BODY_-->
</ul></div><!--_SIZECALC_END_-->
<h2 class="appendix">Stream tables</h2><!--!_APPENDIX_HEADER_-->
<!--_ITEMS_LIST_-->
<TABLE class="attributes">
<TR class="head"><TD>Parameter</TD><TD>Value</TD><TD>Units</TD></TR>
<TR class="row">
<TD>_PROP_</TD><TD>_VALUE_</TD><TD>_UNIT_</TD>
</TR>
</TABLE>
<p class="end">End of report</p>
</body>
</html>
)";

}  // namespace repgen::bench
