-- The flattened organisation charts as their four tables give them, of both sets (CHART names the
-- flattened table each row belongs to): one row per department of each version, its tree walked
-- depth first from the root "0000" (children in SORT_ORD order, those without one last, then by
-- code); departments that the root does not reach are left out, and so is a version whose tree
-- names no root. R_CODE is the codes from the root down, R_NAME the names joined by "―", R_NAME2
-- the same without the root's, L_NAME the name indented by its depth, SORT_ORD the place in the
-- walk. The rebuilds of the flattened tables copy it (database/procs/personnel/OrgChart.cpp; on
-- PostgreSQL that of QA160MS_DATE, by which every rule places departments, is the server's
-- insa_rebuild_org_chart).
CREATE VIEW ORG_CHART_ROWS AS
WITH RECURSIVE
DEPTS (CHART, CODE, NAME, MAN_CODE, MAN_NAME, DEPT_TYPE, AFF_YN) AS (
  SELECT 'QA160MS_DATE', D.AFF_DEPT_CODE, D.AFF_DEPT_NAME, D.DEPT_CODE, M.DEPT_NAME, D.DEPT_TYPE, D.DEPT_AFF_YN
    FROM QA160MS D LEFT JOIN QA150MS M ON M.DEPT_CODE = D.DEPT_CODE
  UNION ALL
  SELECT 'QA260MS_DATE', D.AFF_DEPT_CODE, D.AFF_DEPT_NAME, D.DEPT_CODE, M.DEPT_NAME, D.DEPT_TYPE, D.DEPT_AFF_YN
    FROM QA260MS D LEFT JOIN QA250MS M ON M.DEPT_CODE = D.DEPT_CODE),
VERSIONS (CHART, BGN_DATE, END_DATE) AS (
  SELECT 'QA160MS_DATE', BGN_DATE, END_DATE FROM QA170MS
  UNION ALL
  SELECT 'QA260MS_DATE', BGN_DATE, END_DATE FROM QA270MS),
NODES (CHART, BGN_DATE, CODE, UP, SORT_ORD) AS (
  SELECT 'QA160MS_DATE', BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD FROM QA170DT
  UNION ALL
  SELECT 'QA260MS_DATE', BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD FROM QA270DT),
-- A department under its parent, with its place among its siblings.
EDGES (CHART, BGN_DATE, CODE, UP, PLACE) AS (
  SELECT CHART, BGN_DATE, CODE, UP,
         ROW_NUMBER() OVER (PARTITION BY CHART, BGN_DATE, UP
                            ORDER BY CASE WHEN SORT_ORD IS NULL THEN 1 ELSE 0 END, SORT_ORD, CODE)
    FROM NODES
   WHERE CODE <> '0000' AND UP <> ''),
-- The walk: PLACES holds the places from the root down, seven digits each, so that the walk's
-- order is theirs.
WALK (CHART, BGN_DATE, END_DATE, CODE, LVL, INDENT, R_CODE, R_NAME, R_NAME2, PLACES) AS (
  SELECT V.CHART, V.BGN_DATE, CASE WHEN V.END_DATE IS NULL OR V.END_DATE = '' THEN '2100-01-01' ELSE V.END_DATE END,
         CAST('0000' AS TEXT), 1, CAST('' AS TEXT), CAST('0000' AS TEXT), CAST(COALESCE(D.NAME, '') AS TEXT),
         CAST(COALESCE(D.NAME, '') AS TEXT), CAST('' AS TEXT)
    FROM VERSIONS V LEFT JOIN DEPTS D ON D.CHART = V.CHART AND D.CODE = '0000'
   WHERE EXISTS (SELECT 1 FROM NODES N
                  WHERE N.CHART = V.CHART AND N.BGN_DATE = V.BGN_DATE AND (N.CODE = '0000' OR N.UP = '0000'))
  UNION ALL
  SELECT W.CHART, W.BGN_DATE, W.END_DATE, CAST(E.CODE AS TEXT), W.LVL + 1, W.INDENT || ' ', W.R_CODE || E.CODE,
         W.R_NAME || '―' || COALESCE(D.NAME, ''),
         CASE WHEN W.LVL = 1 THEN COALESCE(D.NAME, '') ELSE W.R_NAME2 || '―' || COALESCE(D.NAME, '') END,
         W.PLACES || CAST(1000000 + E.PLACE AS TEXT)
    FROM WALK W
    JOIN EDGES E ON E.CHART = W.CHART AND E.BGN_DATE = W.BGN_DATE AND E.UP = W.CODE
    LEFT JOIN DEPTS D ON D.CHART = E.CHART AND D.CODE = E.CODE)
SELECT W.CHART, W.BGN_DATE, W.END_DATE, W.CODE AS DEPT_CODE, D.NAME AS DEPT_NAME, D.MAN_CODE AS MAN_DEPT_CODE,
       D.MAN_NAME AS MAN_DEPT_NAME, D.DEPT_TYPE, D.AFF_YN AS DEPT_AFF_YN, W.LVL,
       ROW_NUMBER() OVER (PARTITION BY W.CHART, W.BGN_DATE ORDER BY W.PLACES) AS SORT_ORD,
       W.INDENT || COALESCE(D.NAME, '') AS L_NAME, W.R_CODE, W.R_NAME, W.R_NAME2
  FROM WALK W LEFT JOIN DEPTS D ON D.CHART = W.CHART AND D.CODE = W.CODE;
