-- The flattened organisation charts (QA160MS_DATE, by whose paths (R_CODE) every rule places
-- departments and posts, and QA260MS_DATE of the second chart) are the server's to write: each
-- chart's screen (QAI180, QAI190, insa_org_charts) asks for its chart after each save, and it is
-- rebuilt whole from the chart's tables as ORG_CHART_ROWS gives it (the rebuild SQLite runs in the
-- program copies the same view). No user's role writes them; a user whose rights hold the chart's
-- screen rebuilds it, in his transaction. `chart` names the flattened table; returns the rows
-- written.
DROP FUNCTION IF EXISTS insa_rebuild_org_chart();
CREATE OR REPLACE FUNCTION insa_rebuild_org_chart(chart text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  c record;
  n integer;
BEGIN
  SELECT * INTO c FROM insa_org_charts() o WHERE o.flattened = lower(chart);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'ORA-20981: 조직도(%)가 아닙니다', chart;
  END IF;
  IF me IS NOT NULL AND NOT (c.program = ANY (insa_rights_programs(me))) THEN
    RAISE EXCEPTION 'ORA-20981: % 화면 권한이 없어 조직도를 다시 만들 수 없습니다', insa_program_names(ARRAY[c.program]);
  END IF;
  EXECUTE format('DELETE FROM %I', c.flattened);
  EXECUTE format('INSERT INTO %I (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE,'
                 ' DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2)'
                 ' SELECT BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,'
                 ' LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2 FROM ORG_CHART_ROWS WHERE CHART = $1', c.flattened)
    USING upper(c.flattened);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- A chart's tables as its screen (QAI180, QAI190: one screen over either chart) saves them,
-- refused in its words otherwise: a management department (QA150MS, QA250MS) with its name, in use
-- or not (USE_YN Y, N); a personnel department (QA160MS, QA260MS) of a code of four characters (a
-- department's path joins its parents' codes and its own: a shorter code would make its path the
-- start of others', and its people theirs), with its name, of one of the screen's kinds (DEPT_TYPE
-- 0 to 4) and affiliations (DEPT_AFF_YN Y, N, P), in use or not; a version (QA170MS, QA270MS) from
-- a day, to a day or open; a department of a version's tree (QA170DT, QA270DT) in its sort order
-- and, but the root "0000", under a parent that is no finance department of its chart (the screen
-- lists none as a parent): the rebuild leaves a department without one out of every path, and all
-- below it. The trigger's arguments name the table's part of its chart (insa_org_charts) and the
-- chart's departments.
-- A value is checked where the row is added or the value changes: a version's tree moved to its
-- new start day takes its rows as they are. The server's own writes pass.
CREATE OR REPLACE FUNCTION insa_chart_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  chart_part text := TG_ARGV[0];
  n jsonb;
  o jsonb;
  finance_parent boolean := false;
  refusal text;
BEGIN
  IF TG_OP = 'DELETE' OR insa_session_emp_no() IS NULL THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  n := to_jsonb(NEW);
  o := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  IF chart_part = 'tree' AND n ->> 'up_aff_dept_code' IS NOT NULL THEN
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I D WHERE D.AFF_DEPT_CODE = $1 AND D.DEPT_TYPE = ''4'')', TG_ARGV[1])
      INTO finance_parent USING n ->> 'up_aff_dept_code';
  END IF;
  SELECT c.refusal INTO refusal
    FROM (VALUES
      (1, 'managements', '{dept_name}'::text[], COALESCE(trim(n ->> 'dept_name'), '') = '', '관리부서명은 반드시 입력하세요'),
      (2, 'managements', '{use_yn}', COALESCE(n ->> 'use_yn' NOT IN ('Y', 'N'), true),
       '사용여부는 Y(사용) 또는 N(미사용)으로 저장합니다'),
      (11, 'departments', '{aff_dept_code}', length(COALESCE(n ->> 'aff_dept_code', '')) <> 4, '부서코드는 4자리로 입력하세요'),
      (3, 'departments', '{aff_dept_name}', COALESCE(trim(n ->> 'aff_dept_name'), '') = '', '인사부서명은 반드시 입력하세요'),
      (4, 'departments', '{dept_type}', COALESCE(n ->> 'dept_type' NOT IN ('0', '1', '2', '3', '4'), true),
       '부서구분은 0(상위), 1(부문), 2(팀), 3(파트), 4(재무부서) 가운데 하나로 저장합니다'),
      (5, 'departments', '{dept_aff_yn}', COALESCE(n ->> 'dept_aff_yn' NOT IN ('Y', 'N', 'P'), true),
       '소속부서는 Y(인사부서), N(재무부서), P(판관부서) 가운데 하나로 저장합니다'),
      (6, 'departments', '{use_yn}', COALESCE(n ->> 'use_yn' NOT IN ('Y', 'N'), true),
       '사용여부는 Y(사용) 또는 N(미사용)으로 저장합니다'),
      (7, 'versions', '{bgn_date}', NOT insa_day_format_ok('bgn_date', n ->> 'bgn_date'), '사용시작일은 반드시 입력하세요'),
      (8, 'versions', '{end_date}', NOT insa_day_format_ok('end_date', n ->> 'end_date'),
       '사용만료일은 날짜(YYYY-MM-DD)로 저장합니다'),
      (9, 'tree', '{sort_ord}', n ->> 'sort_ord' IS NULL, '정렬순서는 반드시 입력하세요'),
      (12, 'tree', '{up_aff_dept_code}', finance_parent, '재무부서는 상위부서로 입력할 수 없습니다'),
      (10, 'tree', '{aff_dept_code,up_aff_dept_code}',
       n ->> 'aff_dept_code' <> '0000' AND COALESCE(trim(n ->> 'up_aff_dept_code'), '') = '', '상위부서는 반드시 입력하세요')
    ) AS c(place, part, columns, refused, refusal)
   WHERE c.part = chart_part AND c.refused
     AND (o IS NULL OR EXISTS (SELECT 1 FROM unnest(c.columns) k WHERE n -> k IS DISTINCT FROM o -> k))
   ORDER BY c.place LIMIT 1;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %(%)', refusal,
      concat_ws(' ', upper(TG_TABLE_NAME), n ->> 'bgn_date', COALESCE(n ->> 'aff_dept_code', n ->> 'dept_code'));
  END IF;
  RETURN NEW;
END
$$;

-- A version's tree (QA170DT, QA270DT: the trigger's table) stays whole, as the chart screen keeps
-- it: a department with departments under it is neither removed nor given another code, and a
-- department added or moved hangs under a parent of its version from which the root "0000" is
-- reached, not under itself or a department below it (the rebuild leaves any other department out
-- of every path, and all below it). Judged when the statement ends, so that a version removed,
-- copied or moved whole passes; with the tree whole before, a department the root no longer reaches
-- has a removed parent or a changed row on its way up, which these two checks see. The server's
-- own writes pass.
CREATE OR REPLACE FUNCTION insa_chart_children_kept() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  tree text := upper(TG_TABLE_NAME);
  day text := CASE WHEN TG_OP = 'DELETE' THEN OLD.BGN_DATE ELSE NEW.BGN_DATE END;
  parent_of text := format('SELECT D.UP_AFF_DEPT_CODE FROM %I D WHERE D.BGN_DATE = $1 AND D.AFF_DEPT_CODE = $2',
                           TG_TABLE_NAME);
  left_behind boolean;
  code text;
  up text;
  seen text[];
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('chart', tree || ' ' || day);
  IF TG_OP <> 'INSERT' THEN
    EXECUTE format('SELECT NOT EXISTS (SELECT 1 FROM %1$I D WHERE D.BGN_DATE = $1 AND D.AFF_DEPT_CODE = $2)'
                   ' AND EXISTS (SELECT 1 FROM %1$I D WHERE D.BGN_DATE = $1 AND D.UP_AFF_DEPT_CODE = $2)', TG_TABLE_NAME)
      INTO left_behind USING OLD.BGN_DATE, OLD.AFF_DEPT_CODE;
    IF left_behind THEN
      RAISE EXCEPTION 'ORA-20985: %(% % %)',
        CASE WHEN TG_OP = 'DELETE' THEN '하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다.'
             ELSE '하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다.' END,
        tree, OLD.BGN_DATE, OLD.AFF_DEPT_CODE;
    END IF;
  END IF;
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND (NEW.BGN_DATE, NEW.AFF_DEPT_CODE, NEW.UP_AFF_DEPT_CODE)
                                                 IS NOT DISTINCT FROM (OLD.BGN_DATE, OLD.AFF_DEPT_CODE, OLD.UP_AFF_DEPT_CODE)) THEN
    RETURN NULL;
  END IF;
  code := NEW.AFF_DEPT_CODE;
  seen := ARRAY[code];
  WHILE code <> '0000' LOOP
    EXECUTE parent_of INTO up USING NEW.BGN_DATE, code;
    IF up IS NULL OR trim(up) = '' OR up = ANY (seen) THEN
      RAISE EXCEPTION 'ORA-20985: %(% % % → %)',
        '상위부서는 같은 조직에서 최상위 부서까지 이어진 부서 가운데 자신과 그 하위 부서가 아닌 부서로 입력하세요',
        tree, NEW.BGN_DATE, NEW.AFF_DEPT_CODE, NEW.UP_AFF_DEPT_CODE;
    END IF;
    seen := seen || up;
    code := up;
  END LOOP;
  RETURN NULL;
END
$$;

-- A chart's versions (QA170MS, QA270MS: the trigger's table) each hold the chart of their days, and
-- no day has two: a version ends, if it ends, not before it begins, and its days (from its start
-- to its end, to every day after it while it has none) are no other version's - the flattened
-- chart would give every department of such a day twice, and the chart in force is the one
-- version without an end. Judged when the transaction ends on the version as it then stands (the
-- screen moves a version to a new start day by adding it there, moving its tree and removing it
-- from the old one), under the lock of the chart's versions, so that two saves, each alone
-- without an overlap, cannot make one together. A day between two versions that neither holds is
-- left to the user: the screen saves one version at a time, and a version's start moved later, or
-- its end earlier, leaves such days until the version beside it is moved to meet it. The
-- server's own writes pass.
CREATE OR REPLACE FUNCTION insa_chart_version_kept() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  v record;
  other record;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('chart versions', TG_TABLE_NAME);
  EXECUTE format('SELECT BGN_DATE, NULLIF(END_DATE, '''') AS END_DATE FROM %I WHERE BGN_DATE = $1', TG_TABLE_NAME)
    INTO v USING NEW.BGN_DATE;
  IF v.BGN_DATE IS NULL THEN
    RETURN NULL;
  END IF;
  IF v.END_DATE < v.BGN_DATE THEN
    RAISE EXCEPTION 'ORA-20985: %(% % ~ %)', insa_chart_version_refusal(NULL, NULL), upper(TG_TABLE_NAME),
      v.BGN_DATE, v.END_DATE;
  END IF;
  EXECUTE format('SELECT O.BGN_DATE, O.END_DATE FROM %I O WHERE O.BGN_DATE <> $1'
                 ' AND O.BGN_DATE <= COALESCE($2, ''9999-12-31'') AND COALESCE(NULLIF(O.END_DATE, ''''), ''9999-12-31'') >= $1'
                 ' ORDER BY O.BGN_DATE LIMIT 1', TG_TABLE_NAME)
    INTO other USING v.BGN_DATE, v.END_DATE;
  IF other.BGN_DATE IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %(% % ~ %)', insa_chart_version_refusal(other.BGN_DATE, other.END_DATE),
      upper(TG_TABLE_NAME), v.BGN_DATE, COALESCE(v.END_DATE, '');
  END IF;
  RETURN NULL;
END
$$;

-- The chart screen's refusal of a version's days (procs::chartVersionRefusal says the same): the
-- end before the start where no other version is given, else the other version whose days it
-- shares.
CREATE OR REPLACE FUNCTION insa_chart_version_refusal(other_bgn text, other_end text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN other_bgn IS NULL THEN '사용만료일은 사용시작일 이후로 입력하세요'
              ELSE format('사용기간이 다른 조직 일자(%s ~ %s)와 겹칩니다', other_bgn, COALESCE(other_end, '')) END
$$;

-- Puts the charts' statement checks on the tables of the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_chart_rules(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_chart_children_kept', ARRAY(SELECT c.tree FROM insa_org_charts() c),
                           'AFTER INSERT OR DELETE OR UPDATE', 'insa_chart_children_kept');
  PERFORM insa_put_trigger(s, 'insa_chart_version_kept', ARRAY(SELECT c.versions FROM insa_org_charts() c),
                           'AFTER INSERT OR UPDATE OF bgn_date, end_date', 'insa_chart_version_kept', deferred => true);
END
$$;
